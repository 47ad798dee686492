using TalmarEngine;

// A trigger zone in front of an enemy: while the player stands in it in plain sight, the enemy
// stops, plays its attack and strikes; when the player leaves, it walks on at its former speed.
public class EnemyAttackZone : MonoBehaviour
{
    public GameObject actorObject;
    public float savedSpeed;

    void OnTriggerEnter(Collider other) { OnPlayerEnterZone(other); }
    void OnTriggerStay(Collider other) { OnPlayerStayZone(other); }
    void OnTriggerExit(Collider other) { OnPlayerExitZone(other); }

    // The zone's enemy while it lives; a killed enemy neither attacks nor walks on.
    ActorController Actor()
    {
        ActorController actor = actorObject ? actorObject.GetComponent<ActorController>() : null;
        return actor && !actor.dead && actor.health > 0f ? actor : null;
    }

    static bool IsPlayer(Collider other, out GameObject player)
    {
        player = GameObject.FindWithTag(GameTags.PlayerTag);
        return player && other && other.gameObject == player;
    }

    public void OnPlayerEnterZone(Collider other)
    {
        ActorController actor = Actor();
        GameObject player;
        if (actor && IsPlayer(other, out player))
            savedSpeed = actor.speed;
    }

    public void OnPlayerStayZone(Collider other)
    {
        ActorController actor = Actor();
        if (actor)
            TryAttack(other);
    }

    public void OnPlayerExitZone(Collider other)
    {
        ActorController actor = Actor();
        GameObject player;
        if (!actor || !IsPlayer(other, out player))
            return;
        actor.PlayAnimation(GameTexts.WalkStateA);
        if (actor)
            actor.speed = savedSpeed;
    }

    public void TryAttack(Collider other)
    {
        ActorController actor = Actor();
        GameObject player;
        if (!actor || !IsPlayer(other, out player))
            return;
        if (Physics.RaycastBetween(actor.transform.position, player.transform.position, GameTexts.AttackZoneBlockLayerMask))
            return;
        actor.PlayAnimation(GameTexts.ActorAttackAnimation);
        actor.TryAttack(player);
        if (actor)
            actor.speed = 0f;
    }
}
