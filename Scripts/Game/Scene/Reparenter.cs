using TalmarEngine;

// Attaches one instance of a prefab to its own object (or its anchor) when asked.
[ContractShell]
public class Reparenter : MonoBehaviour
{
    public GameObject prefab;
    public GameObject anchor;
    public GameObject spawned;
    public bool allowMultiple;

    public void Spawn() { ContractShellAttribute.NotBuilt("Reparenter.Spawn"); }
}
