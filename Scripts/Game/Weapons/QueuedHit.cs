using TalmarEngine;

// A hit queued on an actor by a launcher, applied after its delay.
[ContractShell]
public class QueuedHit
{
    public GameObject projectileObject;
    public string damageKind = "";
    public float damage;
    public float delay = 0.1f;
    public int projectileKind = -1;
    public bool creditPlayer = true;

    public void Init(float damage, GameObject projectile, string kind, float delay)
    {
        ContractShellAttribute.NotBuilt("QueuedHit.Init");
    }
}
