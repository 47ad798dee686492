using TalmarEngine;

// A trigger on an enemy: the enemy attacks the barricade zone it touches.
public class EnemyBarricadeContact : MonoBehaviour
{
    public GameObject actorObject;

    void OnTriggerStay(Collider other) { OnBarricadeContact(other); }

    public void OnBarricadeContact(Collider other)
    {
        GameObject zone = other ? other.gameObject : null;
        if (!zone || !zone.CompareTag(GameTags.BarricadeZoneTag))
            return;
        ActorController actor = actorObject ? actorObject.GetComponent<ActorController>() : null;
        if (actor)
            actor.TryAttack(zone);
    }
}
