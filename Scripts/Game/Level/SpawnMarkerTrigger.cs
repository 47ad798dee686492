using TalmarEngine;

// Activates a spawn point's marker once, the first time the player walks into the trigger.
public class SpawnMarkerTrigger : MonoBehaviour
{
    public GameObject markerSpawnPoint;
    public bool triggered;

    void OnTriggerEnter(Collider other)
    {
        if (triggered || !other || !other.gameObject.CompareTag(GameTags.PlayerTag))
            return;
        SpawnPoint point = markerSpawnPoint ? markerSpawnPoint.GetComponent<SpawnPoint>() : null;
        if (point)
            point.ActivateMarker(true);
        triggered = true;
    }

    public void SetSpawnPoint(GameObject value) { markerSpawnPoint = value; }
    public void Disarm() { triggered = true; }
}
