using TalmarEngine;

// One waypoint of the level: registers itself with the manager object's registry at start.
public class Waypoint : MonoBehaviour
{
    public int index = -1;

    public int Index
    {
        get { return index; }
        set { index = value; }
    }

    void Start()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        WaypointRegistry registry = manager ? manager.GetComponent<WaypointRegistry>() : null;
        if (registry)
            registry.Register(gameObject);
    }
}
