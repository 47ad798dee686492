using TalmarEngine;

// Marks an object that enemies walk to as a waypoint (not the target they chase).
public class WaypointMarker : MonoBehaviour
{
}
