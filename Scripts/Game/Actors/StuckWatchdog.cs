using TalmarEngine;

// Follows an enemy at intervals; when the enemy has had nowhere sensible to walk for too long
// (no current object, or walking to its target without progress), its path is reset.
public class StuckWatchdog : MonoBehaviour
{
    public GameObject watched;
    public float stillTimer;
    public float stillLimit = 10.0f;

    public void SetWatched(GameObject value)
    {
        watched = value;
    }

    void Update()
    {
        stillTimer += Time.deltaTime;
        Check();
    }

    void Check()
    {
        if (!watched || stillTimer <= stillLimit)
            return;
        WaypointNavigator mover = watched.GetComponent<WaypointNavigator>();
        if (!mover)
            return;
        bool hasCurrent = mover.current;
        bool hasTarget = mover.target;
        if (hasCurrent == hasTarget)
        {
            mover.ResetPath();
            SnapToWatched();
        }
    }

    public void SnapToWatched()
    {
        if (!watched)
            return;
        transform.position = watched.transform.position;
        stillTimer = 0f;
    }

    void OnTriggerEnter(Collider other)
    {
        if (watched)
            SnapToWatched();
    }

    void OnTriggerExit(Collider other)
    {
        if (watched)
            SnapToWatched();
    }
}
