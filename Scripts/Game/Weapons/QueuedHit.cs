using TalmarEngine;

// A hit queued on an actor by a launcher, applied after its delay.
public class QueuedHit
{
    public GameObject projectileObject;
    public string damageKind = "";
    public float damage;
    public float delay = 0.1f;
    public int projectileKind = -1;
    public bool creditPlayer = true;

    // Stores the hit and takes the weapon kind from the projectile. A source without a projectile
    // component keeps the kind -1 (no weapon), so the actor falls back to the code it is given.
    public void Init(float damage, GameObject projectile, string kind, float delay)
    {
        this.damage = damage;
        projectileObject = projectile;
        damageKind = kind;
        this.delay = delay;
        ProjectileBase shot = projectile ? projectile.GetComponent<ProjectileBase>() : null;
        projectileKind = shot ? shot.kind : -1;
    }
}
