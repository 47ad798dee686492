using TalmarEngine;

// Notifies a list of objects once, when its spawn point activates it.
[ContractShell]
public class Marker : MonoBehaviour
{
    public GameObject[] targets;
    public bool notified;

    public void NotifyAll(bool flag) { ContractShellAttribute.NotBuilt("Marker.NotifyAll"); }
}
