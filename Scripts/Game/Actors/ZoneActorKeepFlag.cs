using TalmarEngine;

// On the second child of an actor a player zone spawns: while set, the actor stays when the player
// leaves the zone.
public class ZoneActorKeepFlag : MonoBehaviour
{
    public bool keepAlive;
}
