using TalmarEngine;

// A zone that spawns one actor over the network while the player is inside it.
[ContractShell]
public class PlayerZoneSpawner : MonoBehaviour
{
    public GameObject actorPrefab;
    public GameObject spawnedActor;
    public bool removeAfterUse = true;
    public bool triggered;

    void OnTriggerEnter(Collider other) { ContractShellAttribute.NotBuilt("PlayerZoneSpawner.OnTriggerEnter"); }
    void OnTriggerExit(Collider other) { ContractShellAttribute.NotBuilt("PlayerZoneSpawner.OnTriggerExit"); }
    public void Remove() { ContractShellAttribute.NotBuilt("PlayerZoneSpawner.Remove"); }
}
