using TalmarEngine;

// The player's trap-laying weapon: places its held trap at the player's feet from a limited stock.
[ContractShell]
public class TrapLauncher : MonoBehaviour
{
    public GameObject trapPrefab;
    public GameObject heldTrap;
    public GameObject playerObject;
    public GameObject managerObject;
    public string upgradeKey;
    public int trapType;
    public float capacity = 3f;
    public float remaining;
    public bool unusedFlag = true;
    public bool exhausted;
    public bool placementLocked;
    public Vector3 startOffset;
    public Vector3 baseOffset;
    // The weapon's active flag as the player controller reads and writes it.
    public bool flag;
    public float hudValue;

    public float GetRemaining() { return ContractShellAttribute.NotBuilt<float>("TrapLauncher.GetRemaining"); }
    public void SetTrapKind(int kind) { ContractShellAttribute.NotBuilt("TrapLauncher.SetTrapKind"); }
    public int GetTrapKind() { return ContractShellAttribute.NotBuilt<int>("TrapLauncher.GetTrapKind"); }
    public void SetPlayer(GameObject player) { ContractShellAttribute.NotBuilt("TrapLauncher.SetPlayer"); }
    public void SetFlag(bool value) { ContractShellAttribute.NotBuilt("TrapLauncher.SetFlag"); }
    public bool GetFlag() { return ContractShellAttribute.NotBuilt<bool>("TrapLauncher.GetFlag"); }
    public bool IsExhausted() { return ContractShellAttribute.NotBuilt<bool>("TrapLauncher.IsExhausted"); }
    public bool IsFull() { return ContractShellAttribute.NotBuilt<bool>("TrapLauncher.IsFull"); }
    public void Equip() { ContractShellAttribute.NotBuilt("TrapLauncher.Equip"); }
    public void PushHudValue() { ContractShellAttribute.NotBuilt("TrapLauncher.PushHudValue"); }
    public void PlaceTrap(GameObject player, int unused) { ContractShellAttribute.NotBuilt("TrapLauncher.PlaceTrap"); }
    public void SetUpLauncher() { ContractShellAttribute.NotBuilt("TrapLauncher.SetUpLauncher"); }
    public void UpdateLauncher() { ContractShellAttribute.NotBuilt("TrapLauncher.UpdateLauncher"); }
}
