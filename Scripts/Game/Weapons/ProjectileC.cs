using TalmarEngine;

// A projectile with a blast zone that deals splash damage when its flight ends.
public class ProjectileC : ProjectileBase
{
    public GameObject blastPrefab;

    void Start()
    {
        blastPrefab = ProjectileB.AttachBlast(this, blastPrefab);
    }

    public override void Explode()
    {
        ProjectileB.Detonate(blastPrefab);
        base.Explode();
    }
}
