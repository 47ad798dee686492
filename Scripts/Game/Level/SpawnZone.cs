using TalmarEngine;

// A trigger volume grouping spawn points; the wave spawner makes the zone the player enters active,
// and the zone switches its spawn points on or off.
public class SpawnZone : MonoBehaviour
{
    public GameObject[] spawnPoints;
    public GameObject[] distantPoints;
    public GameObject waveSpawnerObject;
    public bool zoneActive;
    public float minDistance = 75.0f;

    void Start()
    {
        FindManagerObject();
    }

    public void FindManagerObject()
    {
        waveSpawnerObject = GameObject.FindWithTag(GameTags.ManagerTag);
    }

    public void SetActive(bool value)
    {
        zoneActive = value;
        if (spawnPoints == null)
            return;
        foreach (GameObject entry in spawnPoints)
        {
            SpawnPoint point = entry ? entry.GetComponent<SpawnPoint>() : null;
            if (point)
                point.SetActive(value);
        }
    }

    public void SetZoneActiveFlag(bool value)
    {
        zoneActive = value;
    }

    // The first candidate farther than minDistance from the given object; nothing when none is.
    public GameObject FindDistantPoint(GameObject from)
    {
        if (!from || distantPoints == null)
            return null;
        foreach (GameObject candidate in distantPoints)
        {
            if (candidate && Vector3.Distance(candidate.transform.position, from.transform.position) > minDistance)
                return candidate;
        }
        return null;
    }

    public void OnPlayerInZone(Collider other)
    {
        if (!other || !other.CompareTag(GameTags.PlayerTag) || !waveSpawnerObject)
            return;
        WaveSpawner spawner = waveSpawnerObject.GetComponent<WaveSpawner>();
        if (spawner)
            spawner.EnterZone(gameObject);
    }

    void OnTriggerEnter(Collider other) { OnPlayerInZone(other); }
    void OnTriggerStay(Collider other) { OnPlayerInZone(other); }
    void OnTriggerExit(Collider other) { }
}
