using System.Collections.Generic;
using TalmarEngine;

// The level's weapon crate: sold for credits (or cash on one level), it gives a random new weapon
// and leaves after a number of purchases: it opens, rises spinning into the sky and the placer puts
// a new crate on another spot.
public class WeaponCrate : MonoBehaviour
{
    public string label = GameTexts.CrateLabelFirst;
    public GameObject managerObject;
    public GameObject player;
    public GameObject spinner;
    public string currentAnimation = "";
    public GameObject openEffect;
    public GameObject crateSound;
    public string upgradeKey = GameTexts.CrateUpgradeKey;
    public GameObject prefsObject;
    public int creditPrice;
    public int cashPrice = 200;
    public bool opened;
    public float riseSpeed = 25.0f;
    public Vector3 topPosition;
    public int minUses = 3;
    public int maxUses = 9;
    public int uses = 1;
    public int useCount;

    // Every purchase of a crate in this run (the play log shows it).
    public static int purchasesThisRun;

    static bool IsCashLevel() { return Application.loadedLevelName == GameTexts.CrateCashLevelName; }

    void Start()
    {
        if (IsCashLevel())
            label = GameTexts.CrateLabelFirst + creditPrice + GameTexts.CrateLabelThird + cashPrice + GameTexts.CrateLabelFourth;
        else
            label = GameTexts.CrateLabelFirst + creditPrice + GameTexts.CrateLabelSecond;
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        player = GameObject.FindWithTag(GameTags.PlayerTag);
        prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        PlayAnimation(GameTexts.CrateStartAnimation);
        Vector3 at = transform.position;
        topPosition = new Vector3(at.x, 50f, at.z);
        uses = 1;
        if (crateSound)
        {
            crateSound = Instantiate(crateSound, transform.position, transform.rotation) as GameObject;
            if (crateSound)
                crateSound.transform.parent = transform;
        }
        GamePrefs prefs = Prefs();
        if (prefs && prefs.IsItemOwned(upgradeKey))
            uses = Random.Range(minUses, maxUses);
    }

    GamePrefs Prefs()
    {
        return prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
    }

    GameController Controller()
    {
        if (!player)
            player = GameObject.FindWithTag(GameTags.PlayerTag);
        return player ? player.GetComponent<GameController>() : null;
    }

    public void PlayAnimation(string name)
    {
        currentAnimation = name;
        if (animation && animation[name] != null)
            animation.CrossFade(name);
    }

    public string GetLabel() { return label; }

    public bool TryBuy()
    {
        if (opened || !GameObject.FindWithTag(GameTags.GamePrefsTag))
            return false;
        GameController controller = Controller();
        if (!controller)
            return false;
        if (IsCashLevel())
        {
            if (controller.cash < cashPrice || !GiveWeapon(controller))
                return false;
            // Equipping ran the weapons' scripts: check again before touching either.
            if (this)
                CountUse();
            if (controller)
                controller.SpendScore(cashPrice);
            return true;
        }
        GamePrefs prefs = Prefs();
        if (!prefs)
            prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        prefs = Prefs();
        if (!prefs || prefs.credits < creditPrice || !GiveWeapon(controller))
            return false;
        if (prefs)
        {
            prefs.SubtractCredits(creditPrice);
            MoneyLabel.Show(prefs.credits);
        }
        if (this)
            CountUse();
        return true;
    }

    // False, and nothing sold, when the player has no weapon to be handed.
    bool GiveWeapon(GameController controller)
    {
        int kind = DrawWeaponKind(controller);
        if (kind < 0)
            return false;
        purchasesThisRun++;
        controller.CountKillB();
        controller.EquipWeapon(kind);
        return true;
    }

    // A kind the player can be handed: one with a weapon behind it, other than the two carried when
    // any other exists. An empty slot in the weapon list would take the price for nothing.
    static int DrawWeaponKind(GameController controller)
    {
        GameObject[] prefabs = controller.weaponPrefabs;
        if (prefabs == null)
            return -1;
        List<int> fresh = new List<int>(), any = new List<int>();
        for (int kind = 0; kind < prefabs.Length; kind++)
        {
            if (!prefabs[kind])
                continue;
            any.Add(kind);
            if (kind != controller.GetWeaponKind() && kind != controller.GetSecondWeaponKind())
                fresh.Add(kind);
        }
        List<int> offered = fresh.Count > 0 ? fresh : any;
        return offered.Count == 0 ? -1 : offered[Random.Range(0, offered.Count)];
    }

    void CountUse()
    {
        useCount++;
        if (useCount >= uses)
            Open();
    }

    public void Open()
    {
        opened = true;
        if (openEffect)
        {
            openEffect = Instantiate(openEffect, transform.position, transform.rotation) as GameObject;
            if (openEffect)
                openEffect.transform.parent = transform;
        }
        useCount = 0;
        AudioSource sound = crateSound ? crateSound.GetComponent<AudioSource>() : null;
        if (sound && !sound.isPlaying)
            sound.Play();
    }

    void Update()
    {
        float dt = Time.deltaTime;
        if (spinner)
            spinner.transform.Rotate(Vector3.up, 75f * dt);
        if (!opened)
            return;
        Vector3 at = transform.position;
        float height = at.y + riseSpeed * dt;
        if (height > topPosition.y)
        {
            GameObject placerObject = GameObject.FindWithTag(GameTags.PlacerTag);
            RandomPlacer placer = placerObject ? placerObject.GetComponent<RandomPlacer>() : null;
            if (placer)
                placer.PlaceRandom();
            if (!this)
                return;
            Destroy(gameObject);
            Destroy(this);
        }
        transform.position = new Vector3(at.x, height, at.z);
        transform.Rotate(Vector3.up, 175f * dt);
    }
}
