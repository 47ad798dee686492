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

    // Redraws of the weapon kind while it matches an equipped one; the last draw is used as it is.
    public const int WeaponRedraws = 16;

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
            if (controller.cash < cashPrice)
                return false;
            GiveWeapon(controller);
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
        if (!prefs || prefs.credits < creditPrice)
            return false;
        GiveWeapon(controller);
        if (prefs)
        {
            prefs.SubtractCredits(creditPrice);
            MoneyLabel.Show(prefs.credits);
        }
        if (this)
            CountUse();
        return true;
    }

    void GiveWeapon(GameController controller)
    {
        purchasesThisRun++;
        controller.CountKillB();
        int kinds = controller.weaponPrefabs == null ? 0 : controller.weaponPrefabs.Length;
        int kind = Random.Range(0, kinds);
        for (int redraw = 0; redraw < WeaponRedraws &&
             (kind == controller.GetWeaponKind() || kind == controller.GetSecondWeaponKind()); redraw++)
            kind = Random.Range(0, kinds);
        controller.EquipWeapon(kind);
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
