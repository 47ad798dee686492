using TalmarEngine;

// One purchasable or unlockable item: its texts, price and saved unlocked flag, and the purchase.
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

    void Start() { ContractShellAttribute.NotBuilt("UnlockableItem.Start"); }
    public void Load() { ContractShellAttribute.NotBuilt("UnlockableItem.Load"); }
    public void Lock() { ContractShellAttribute.NotBuilt("UnlockableItem.Lock"); }
    public void Buy() { ContractShellAttribute.NotBuilt("UnlockableItem.Buy"); }
}
