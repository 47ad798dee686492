using TalmarEngine;

// The priced switch child of a trap: shows the offer, takes the money and opens with the trap.
[ContractShell]
public class TrapSwitch : MonoBehaviour
{
    public string title = "";
    public string label = "";
    public GameObject gamePrefsObject;
    public GameObject playerObject;
    public GameObject managerObject;
    public GameObject trapObject;
    public int price = 3;
    public bool open;
    public bool selected;

    void Start() { ContractShellAttribute.NotBuilt("TrapSwitch.Start"); }
    public void Select() { ContractShellAttribute.NotBuilt("TrapSwitch.Select"); }
    public void Deselect() { ContractShellAttribute.NotBuilt("TrapSwitch.Deselect"); }
    public string GetPrompt() { return ContractShellAttribute.NotBuilt<string>("TrapSwitch.GetPrompt"); }
    public bool TryBuy() { return ContractShellAttribute.NotBuilt<bool>("TrapSwitch.TryBuy"); }
    public void Open() { ContractShellAttribute.NotBuilt("TrapSwitch.Open"); }
    public void Close() { ContractShellAttribute.NotBuilt("TrapSwitch.Close"); }
    public bool IsOpen() { return ContractShellAttribute.NotBuilt<bool>("TrapSwitch.IsOpen"); }
}
