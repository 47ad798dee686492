using TalmarEngine;

// One purchasable or unlockable item: its texts, price and saved unlocked flag, and the purchase
// (the purchase is still a shell).
[ContractShell]
public class UnlockableItem : MonoBehaviour
{
    public string itemName = "";
    public string description = "";
    public Material icon;
    public string prefsKey = "";
    public GameObject unlockSoundObject;
    public bool unlocked;
    public float price;
    public bool transient;
    public bool tracked;

    void Start()
    {
        Load();
    }

    // A saved flag above 0 unlocks the item; 0 or no key leaves it as it is.
    public void Load()
    {
        if (transient || !PlayerPrefs.HasKey(prefsKey) || PlayerPrefs.GetInt(prefsKey) <= 0)
            return;
        unlocked = true;
        print("Unlocked item " + prefsKey);
    }

    public void Lock()
    {
        PlayerPrefs.SetInt(prefsKey, 0);
        unlocked = false;
    }
    public void Buy() { ContractShellAttribute.NotBuilt("UnlockableItem.Buy"); }
}
