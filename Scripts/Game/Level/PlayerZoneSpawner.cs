using TalmarEngine;

// A zone that spawns one actor over the network while the player is inside it. The actor is
// tracked by the wave spawner like any live enemy (it is not a kill), and leaves with the player
// unless its keep flag holds it.
public class PlayerZoneSpawner : MonoBehaviour
{
    public GameObject actorPrefab;
    public GameObject spawnedActor;
    public bool removeAfterUse = true;
    public bool triggered;

    static WaveSpawner Spawner()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        return manager ? manager.GetComponent<WaveSpawner>() : null;
    }

    void OnTriggerEnter(Collider other)
    {
        GameObject visitor = other ? other.gameObject : null;
        if (!visitor || !visitor.CompareTag(GameTags.PlayerTag) || spawnedActor || triggered)
            return;
        WaveSpawner spawner = Spawner();
        if (Network.isServer && spawner && !spawner.IsTrackingFull() && actorPrefab)
        {
            spawnedActor = Network.Instantiate(actorPrefab, transform.position, transform.rotation, 0) as GameObject;
            if (spawnedActor && spawner)
                spawner.TrackEnemy(spawnedActor);
            if (!this)
                return;
        }
        triggered = true;
        if (removeAfterUse)
            Remove();
    }

    // The keep flag on the actor's second child; an actor without one is not kept.
    static bool IsKept(GameObject actor)
    {
        if (actor.transform.childCount < 2)
            return false;
        ZoneActorKeepFlag flag = actor.transform.GetChild(1).GetComponent<ZoneActorKeepFlag>();
        return flag && flag.keepAlive;
    }

    void OnTriggerExit(Collider other)
    {
        GameObject visitor = other ? other.gameObject : null;
        if (!visitor || !visitor.CompareTag(GameTags.PlayerTag) || !spawnedActor || IsKept(spawnedActor))
            return;
        GameObject leaving = spawnedActor;
        ActorController actor = leaving.GetComponent<ActorController>();
        if (actor)
            actor.DestroyActor();
        if (!this)
            return;
        triggered = false;
        WaveSpawner spawner = Spawner();
        if (Network.isServer && spawner)
            spawner.UntrackEnemy(leaving);
    }

    public void Remove()
    {
        Destroy(gameObject);
        Destroy(this);
    }
}
