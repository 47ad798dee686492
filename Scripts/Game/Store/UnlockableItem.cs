using TalmarEngine;

// One purchasable or unlockable item: its texts, price and saved unlocked flag, and the purchase.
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

    // Takes the price from the balance (callers check the balance), saves the unlocked flag unless
    // the item is transient, announces a first unlock with the notice and the unlock sound, and
    // saves the check value that covers ownership. An item already owned is not sold again (a
    // transient item, which is never saved, may be bought again).
    public void Buy()
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs == null)
            return;
        if (unlocked && !transient)
        {
            print("Already owned " + prefsKey);
            return;
        }
        prefs.SubtractCredits(price);
        if (!transient)
        {
            PlayerPrefs.SetInt(prefsKey, 1);
            print("Bought item " + prefsKey);
        }
        if (!unlocked)
        {
            ServiceLookup.ShowNotice(itemName + GameTexts.UnlockSuffix, 5f);
            AudioSource sound = unlockSoundObject == null ? null : unlockSoundObject.audio;
            if (sound != null && !sound.isPlaying)
                sound.Play();
        }
        unlocked = true;
        prefs.SaveCheck();
    }
}
