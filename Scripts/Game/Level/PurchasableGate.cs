using TalmarEngine;

// A gate that blocks part of a level until the player buys it with cash.
[ContractShell]
public class PurchasableGate : MonoBehaviour
{
    public GameObject[] removeOnUnlock;
    public string label;
    public GameObject prefsObject;
    public bool locked = true;
    public bool unlockNoticePending;
    public int price;

    public bool IsLocked() { return ContractShellAttribute.NotBuilt<bool>("PurchasableGate.IsLocked"); }
    public string GetLabel() { return ContractShellAttribute.NotBuilt<string>("PurchasableGate.GetLabel"); }
    public bool TryBuy() { return ContractShellAttribute.NotBuilt<bool>("PurchasableGate.TryBuy"); }
    public bool SetLocked(bool value) { return ContractShellAttribute.NotBuilt<bool>("PurchasableGate.SetLocked"); }
    public bool PollUnlockNotice() { return ContractShellAttribute.NotBuilt<bool>("PurchasableGate.PollUnlockNotice"); }
    public void SetUpGate() { ContractShellAttribute.NotBuilt("PurchasableGate.SetUpGate"); }
}
