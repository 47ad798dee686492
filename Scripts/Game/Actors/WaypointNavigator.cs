using System.Collections;
using TalmarEngine;

// Chooses what an enemy walks to: its target when a line to it is clear of walls, else the
// visible waypoint nearest the target that is not among the last ones visited. An enemy away
// from its target for too long is moved to a distant point of the player's zone.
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
    public int obstacleLayer = GameTexts.ObstacleLayer;

    // Asked every frame: the enemy's own controller, and whether the object walked to is a waypoint
    // (kept for that object until another is walked to).
    ActorController ownActor;
    GameObject markerCheckedFor;
    bool currentIsMarker;

    public GameObject Target
    {
        get { return target; }
        set { target = value; }
    }

    public GameObject Current
    {
        get { return current; }
        set { current = value; }
    }

    public float AwayTimer { set { awayTimer = value; } }

    void Start()
    {
        Init();
    }

    void Update()
    {
        UpdatePath();
        if (this)
            CheckAway();
    }

    // The walk starts from the enemy's own place: without a current object the path would never
    // be worked out (the watchdog resets only a path whose current and target are both set or both
    // unset).
    public void Init()
    {
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        ActorController actor = GetComponent<ActorController>();
        if (actor)
            target = actor.target;
        if (!current)
            current = gameObject;
    }

    public void ResetPath()
    {
        visited.Clear();
        current = gameObject;
    }

    bool ClearLineTo(GameObject other)
    {
        return !Physics.RaycastBetween(transform.position, other.transform.position, 1 << obstacleLayer);
    }

    float DistanceTo(GameObject other)
    {
        return Vector3.Distance(transform.position, other.transform.position);
    }

    ActorController OwnActor()
    {
        if (!ownActor)
            ownActor = GetComponent<ActorController>();
        return ownActor;
    }

    bool CurrentIsMarker()
    {
        if (!ReferenceEquals(current, markerCheckedFor))
        {
            markerCheckedFor = current;
            currentIsMarker = current.GetComponent<WaypointMarker>();
        }
        return currentIsMarker;
    }

    public void UpdatePath()
    {
        ActorController actor = OwnActor();
        if (!target)
        {
            if (!actor || actor.dead)
                return;
            actor.Activate();
            if (!this || !actor)
                return;
            target = actor.target;
            if (!target)
                return;
        }
        if (!current)
            return;
        if (CurrentIsMarker())
        {
            if (actor)
                actor.SetTarget(current, false);
            if (DistanceTo(current) > arriveDistance)
                return;
        }
        if (!ClearLineTo(target))
        {
            ChooseWaypoint();
        }
        else
        {
            current = target;
            visited.Clear();
        }
        if (actor && this)
            actor.SetTarget(current, false);
    }

    public void ChooseWaypoint()
    {
        if (visited.Count >= maxVisited)
            visited.RemoveAt(0);
        if (current == target)
            current = gameObject;
        if (!current || DistanceTo(current) > arriveDistance)
            return;
        WaypointRegistry registry = managerObject ? managerObject.GetComponent<WaypointRegistry>() : null;
        if (!registry || registry.waypoints.Count == 0)
            return;
        GameObject candidate = null;
        foreach (object entry in registry.waypoints)
        {
            GameObject point = entry as GameObject;
            if (!point)
                continue;
            candidate = point;
            if (ClearLineTo(point) && !visited.Contains(point))
                break;
        }
        if (!candidate)
            return;
        foreach (object entry in registry.waypoints)
        {
            GameObject point = entry as GameObject;
            if (!point || visited.Contains(point) || !ClearLineTo(point))
                continue;
            if (Vector3.Distance(point.transform.position, target.transform.position) <
                Vector3.Distance(candidate.transform.position, target.transform.position))
                candidate = point;
        }
        current = candidate;
        visited.Add(candidate);
    }

    public void CheckAway()
    {
        if (!target)
            return;
        if (current == target)
        {
            awayTimer = 0f;
            return;
        }
        awayTimer += Time.deltaTime;
        if (awayTimer < awayTime || DistanceTo(target) <= teleportDistance)
            return;
        GameController controller = target.GetComponent<GameController>();
        GameObject distant = controller ? controller.GetDistantPoint() : null;
        if (!distant || !this)
            return;
        transform.position = distant.transform.position;
        current = gameObject;
        visited.Clear();
        awayTimer = 0f;
        ActorController actor = GetComponent<ActorController>();
        if (actor)
            actor.HideParts();
    }
}
