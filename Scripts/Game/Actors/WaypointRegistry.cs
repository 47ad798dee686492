using System.Collections;
using TalmarEngine;

// The level's list of waypoints, on the game-manager object.
public class WaypointRegistry : MonoBehaviour
{
    public ArrayList waypoints = new ArrayList();

    // Numbers the waypoint by its place in the list, then appends it.
    public void Register(GameObject waypoint)
    {
        if (!waypoint)
            return;
        Waypoint point = waypoint.GetComponent<Waypoint>();
        if (point)
            point.Index = waypoints.Count;
        waypoints.Add(waypoint);
    }
}
