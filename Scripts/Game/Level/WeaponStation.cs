using TalmarEngine;

// A weapon station: sells its weapon or a refill, in cash, or in credits while the weapon is locked.
public class WeaponStation : MonoBehaviour
{
    public string weaponName = "";
    public string buyPrompt;
    public string ammoPrompt;
    public GameObject levelObject;
    public GameObject playerObject;
    public string unlockKey = "";
    public GameObject prefsObject;
    public int cashPrice;
    public int creditPrice;
    public int ammoCashPrice;
    public int ammoCreditPrice;
    public int weaponIndex;
    public bool locked = true;
    public Color unlockedTint = new Color(0f, 1f, 0f, 1f);
    public Color lockedTint = new Color(1f, 0f, 0f, 1f);

    void Start()
    {
        buyPrompt = weaponName + GameTexts.StationPriceSeparator + cashPrice;
        ammoPrompt = weaponName + GameTexts.StationPriceSeparator + ammoCashPrice;
        prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        levelObject = GameObject.FindWithTag(GameTags.ManagerTag);
        LevelState level = levelObject ? levelObject.GetComponent<LevelState>() : null;
        playerObject = level ? level.playerObject : null;
        GamePrefs prefs = Prefs();
        if (string.IsNullOrEmpty(unlockKey) || !prefs)
        {
            TintTree(gameObject, unlockedTint);
            locked = false;
        }
        else if (!prefs.IsItemOwned(unlockKey))
        {
            TintTree(gameObject, lockedTint);
            locked = true;
            buyPrompt = weaponName + GameTexts.StationLockedFirst + creditPrice + GameTexts.StationLockedSecond +
                        prefs.GetItemPrice(unlockKey) + GameTexts.StationLockedThird;
            ammoPrompt = buyPrompt;
        }
        else
        {
            TintTree(gameObject, unlockedTint);
            locked = false;
        }
    }

    GamePrefs Prefs()
    {
        return prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
    }

    // The level names its player once the spawner has made it: look again while it is missing.
    GameController Player()
    {
        if (!playerObject)
        {
            LevelState level = levelObject ? levelObject.GetComponent<LevelState>() : null;
            playerObject = level && level.playerObject ? level.playerObject : GameObject.FindWithTag(GameTags.PlayerTag);
        }
        return playerObject ? playerObject.GetComponent<GameController>() : null;
    }

    public bool IsLocked() { return locked; }

    public string GetPrompt()
    {
        GameController player = Player();
        if (player && (player.GetWeaponKind() == weaponIndex ||
                       (player.GetSecondWeaponKind() == weaponIndex && player.IsSecondWeaponActive())))
            return ammoPrompt;
        return buyPrompt;
    }

    public bool Use()
    {
        GameController player = Player();
        if (!player)
            return false;
        GamePrefs prefs = Prefs();
        bool creditsDue = prefs && !string.IsNullOrEmpty(unlockKey) && !prefs.IsItemOwned(unlockKey);
        bool refill = player.GetWeaponKind() == weaponIndex;
        if (refill && player.IsPrimaryWeaponFull())
            return false;
        int credits = refill ? ammoCreditPrice : creditPrice;
        int cash = refill ? ammoCashPrice : cashPrice;
        if (creditsDue)
        {
            if (prefs.credits < credits)
                return false;
            prefs.SubtractCredits(credits);
            MoneyLabel.Show(prefs.credits);
        }
        else
        {
            if (cash > player.cash)
                return false;
            player.SpendScore(cash);
        }
        if (player)
            player.EquipWeapon(weaponIndex);
        return true;
    }

    // Tints the tree below obj, each child in order; the tint behaviour is the colour pulse.
    public void TintTree(GameObject root, Color tint)
    {
        if (!root)
            return;
        ColorPulse pulse = root.GetComponent<ColorPulse>();
        if (pulse)
            pulse.SetPulseColor(tint);
        Transform parent = root.transform;
        for (int i = 0; i < parent.childCount; i++)
        {
            Transform child = parent.GetChild(i);
            if (!child)
                break;
            TintTree(child.gameObject, tint);
        }
    }
}
