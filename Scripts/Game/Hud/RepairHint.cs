using TalmarEngine;

// The repair hint: shown with the repair progress while the player stands at a broken barricade.
[ContractShell]
public class RepairHint : MonoBehaviour
{
    public GameObject playerObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public GameObject watchedObject;
    public bool visible;
    public bool firstFrame = true;

    public void SetWatchedObject(GameObject target) { ContractShellAttribute.NotBuilt("RepairHint.SetWatchedObject"); }
    public void FindToggleObjects() { ContractShellAttribute.NotBuilt("RepairHint.FindToggleObjects"); }
    public void Evaluate() { ContractShellAttribute.NotBuilt("RepairHint.Evaluate"); }
    public void Hide() { ContractShellAttribute.NotBuilt("RepairHint.Hide"); }
    public void SetVisibleRecursive(GameObject target, bool shown) { ContractShellAttribute.NotBuilt("RepairHint.SetVisibleRecursive"); }
    public void UpdateHint() { ContractShellAttribute.NotBuilt("RepairHint.UpdateHint"); }
}
