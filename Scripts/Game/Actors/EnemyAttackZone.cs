using TalmarEngine;

// A trigger zone in front of an enemy: while the player stands in it in plain sight, the enemy
// stops, plays its attack and strikes; when the player leaves, it walks on at its former speed.
public class EnemyAttackZone : MonoBehaviour
{
    public GameObject actorObject;
    public float savedSpeed;

    // The zone hears of everything it touches every physics step.
    KeptComponent<ActorController> actorController;

    void OnTriggerEnter(Collider other) { OnPlayerEnterZone(other); }
    void OnTriggerStay(Collider other) { OnPlayerStayZone(other); }
    void OnTriggerExit(Collider other) { OnPlayerExitZone(other); }

    // The zone's enemy while it lives; a killed enemy neither attacks nor walks on.
    ActorController Actor()
    {
        ActorController actor = actorController.On(actorObject);
        return actor && !actor.dead && actor.health > 0f ? actor : null;
    }

    // The player is the object the tag search finds; what does not carry the tag is not it, which
    // the ground and the other enemies the zone touches are told by without the search.
    static bool IsPlayer(Collider other, out GameObject player)
    {
        if (!other || !other.CompareTag(GameTags.PlayerTag))
        {
            player = null;
            return false;
        }
        player = GameObject.FindWithTag(GameTags.PlayerTag);
        return player && other.gameObject == player;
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
