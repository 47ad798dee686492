using TalmarEngine;

// A trigger volume grouping spawn points; the wave spawner makes the zone the player enters active.
[ContractShell]
public class SpawnZone : MonoBehaviour
{
    public GameObject[] spawnPoints;
    public GameObject[] distantPoints;
    public GameObject waveSpawnerObject;
    public bool zoneActive;
    public float minDistance = 75.0f;

    public void FindManagerObject() { ContractShellAttribute.NotBuilt("SpawnZone.FindManagerObject"); }
    public void SetActive(bool value) { ContractShellAttribute.NotBuilt("SpawnZone.SetActive"); }
    public void SetZoneActiveFlag(bool value) { ContractShellAttribute.NotBuilt("SpawnZone.SetZoneActiveFlag"); }
    public GameObject FindDistantPoint(GameObject from) { return ContractShellAttribute.NotBuilt<GameObject>("SpawnZone.FindDistantPoint"); }
    public void OnPlayerInZone(Collider other) { ContractShellAttribute.NotBuilt("SpawnZone.OnPlayerInZone"); }
}
