using TalmarEngine;

// A projectile with a trail and a blast zone: it shakes the camera and deals splash damage when
// its flight ends; the trail stays behind and winds down by itself.
public class ProjectileB : ProjectileBase
{
    public GameObject trailPrefab;
    public GameObject blastPrefab;
    public float trailDrop;

    void Start()
    {
        Vector3 position = transform.position;
        if (trailPrefab)
        {
            Vector3 at = new Vector3(position.x, position.y - trailDrop, position.z);
            trailPrefab = Instantiate(trailPrefab, at, trailPrefab.transform.rotation) as GameObject;
            EmitterWithSoundTimed trail = trailPrefab ? trailPrefab.GetComponent<EmitterWithSoundTimed>() : null;
            if (trail)
                trail.SetFollowTarget(gameObject);
        }
        blastPrefab = AttachBlast(this, blastPrefab);
    }

    // Clones a blast-zone prefab at the projectile and makes it a child of the projectile.
    public static GameObject AttachBlast(ProjectileBase shot, GameObject prefab)
    {
        return prefab ? EmitterEffects.SpawnChild(prefab, shot.transform) : null;
    }

    public static void Detonate(GameObject blast)
    {
        BlastVolume volume = blast ? blast.GetComponent<BlastVolume>() : null;
        if (volume)
            volume.Explode();
    }

    public override void Explode()
    {
        GameObject rig = GameObject.FindWithTag(GameTags.CameraRigTag);
        Orbiter orbiter = rig ? rig.GetComponent<Orbiter>() : null;
        if (orbiter)
            orbiter.Shake(true);
        Detonate(blastPrefab);
        ParticleEmitter trail = trailPrefab ? trailPrefab.particleEmitter : null;
        if (trail)
            trail.emit = false;
        base.Explode();
    }
}
