using System.Collections;
using TalmarEngine;

// The level's list of waypoints, on the game-manager object.
[ContractShell]
public class WaypointRegistry : MonoBehaviour
{
    public ArrayList waypoints = new ArrayList();

    public void Register(GameObject waypoint) { ContractShellAttribute.NotBuilt("WaypointRegistry.Register"); }
}
