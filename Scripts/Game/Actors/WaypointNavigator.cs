using System.Collections;
using TalmarEngine;

// Chooses what an enemy walks to: its target when in sight, else the best visible waypoint.
[ContractShell]
public class WaypointNavigator : MonoBehaviour
{
    public GameObject managerObject;
    public GameObject target;
    public GameObject current;
    public ArrayList visited = new ArrayList();
    public float arriveDistance = 4.0f;
    public int maxVisited = 4;
    public float awayTimer;
    public float awayTime = 20.0f;
    public float teleportDistance = 50.0f;
    public int obstacleLayer = 19;

    public GameObject Target
    {
        get { return ContractShellAttribute.NotBuilt<GameObject>("WaypointNavigator.Target"); }
        set { ContractShellAttribute.NotBuilt("WaypointNavigator.Target"); }
    }

    public GameObject Current
    {
        get { return ContractShellAttribute.NotBuilt<GameObject>("WaypointNavigator.Current"); }
        set { ContractShellAttribute.NotBuilt("WaypointNavigator.Current"); }
    }

    public float AwayTimer { set { ContractShellAttribute.NotBuilt("WaypointNavigator.AwayTimer"); } }

    public void Init() { ContractShellAttribute.NotBuilt("WaypointNavigator.Init"); }
    public void ResetPath() { ContractShellAttribute.NotBuilt("WaypointNavigator.ResetPath"); }
    public void UpdatePath() { ContractShellAttribute.NotBuilt("WaypointNavigator.UpdatePath"); }
    public void CheckAway() { ContractShellAttribute.NotBuilt("WaypointNavigator.CheckAway"); }
    public void ChooseWaypoint() { ContractShellAttribute.NotBuilt("WaypointNavigator.ChooseWaypoint"); }
}
