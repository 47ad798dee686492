using TalmarEngine;

// Notifies a list of objects once, when its spawn point activates it.
public class Marker : MonoBehaviour
{
    public GameObject[] targets;
    public bool notified;

    public void NotifyAll(bool flag)
    {
        if (targets == null || targets.Length == 0 || notified)
            return;
        foreach (GameObject target in targets)
        {
            MarkerHook hook = target ? target.GetComponent<MarkerHook>() : null;
            if (hook)
                hook.OnMarker(flag);
        }
        notified = true;
    }
}
