using TalmarEngine;

// The gun of a turret trap: turns its head toward its target on the level plane and, at most once
// per fire interval, shoots from its two muzzles in turn with a flash, a sound and a shell, queuing
// the hit on the target enemy after a delay that grows with the distance.
public class TurretGun : MonoBehaviour
{
    public GameObject target;
    public GameObject head;
    public GameObject projectilePrefab;
    public GameObject muzzleA;
    public GameObject muzzleB;
    public GameObject fireEffectPrefab;
    public GameObject flashPrefab;
    public GameObject soundPrefab;
    public GameObject shellPrefab;
    public GameObject shell;
    public float hitDelayFactor = 0.65f;
    public bool jitterFlash = true;
    public float flashJitterXMin = -0.6f;
    public float flashJitterXMax = 0.2f;
    public float flashJitterZMin = -0.25f;
    public float flashJitterZMax = 0.25f;
    public bool alignFlash = true;
    public float fireTime;
    public float fireInterval = 0.15f;
    public bool useMuzzleA = true;
    // The gun works while its trap is on (not the behaviour's own enabled flag, which keeps its
    // messages coming).
    public bool gunEnabled;

    public void SetEnabled(bool on)
    {
        gunEnabled = on;
        Animation anim = animation;
        if (!on && anim && anim.isPlaying)
            anim.Stop();
    }

    public void SetTarget(GameObject value) { target = value; }

    // The damage kind given is not used: the hit carries the projectile's own.
    public void Fire(GameObject fireTarget, float damage, string damageKind)
    {
        if (fireTime < fireInterval)
            return;
        fireTime = 0f;
        target = fireTarget;
        ActorController actor = target ? target.GetComponent<ActorController>() : null;
        if (!gunEnabled || !actor || actor.dead)
            return;
        GameObject muzzle = useMuzzleA ? muzzleA : muzzleB;
        if (!muzzle || !projectilePrefab)
            return;
        Transform from = muzzle.transform;
        GameObject shot = Instantiate(projectilePrefab, from.position, from.rotation) as GameObject;
        if (flashPrefab)
            MakeFlash(from);
        if (shellPrefab)
        {
            Vector3 at = transform.position;
            shell = Instantiate(shellPrefab, new Vector3(at.x, 0.3f, at.z), shellPrefab.transform.rotation) as GameObject;
        }
        if (soundPrefab)
        {
            GameObject sound = Instantiate(soundPrefab, from.position, Quaternion.identity) as GameObject;
            if (sound)
                sound.transform.parent = transform;
        }
        ProjectileBase projectile = shot ? shot.GetComponent<ProjectileBase>() : null;
        if (!projectile || !actor)
        {
            // Without its projectile record the shot cannot carry a hit.
            if (shot)
                Destroy(shot);
            return;
        }
        if (shot.transform.childCount > 0)
        {
            Renderer first = shot.transform.GetChild(0).renderer;
            if (first)
                first.enabled = false;
        }
        Vector3 d = target.transform.position - from.position;
        projectile.targetPoint = target.transform.position + d.normalized * 6.5f;
        actor.QueueHit(damage, shot, projectile.damageKind, d.magnitude * hitDelayFactor, false);
        if (!this)
            return;
        if (projectile)
            projectile.direction = new Vector3(d.x, 0f, d.z) * 100f;
        if (fireEffectPrefab)
            Instantiate(fireEffectPrefab, transform.position, transform.rotation);
        useMuzzleA = !useMuzzleA;
    }

    void MakeFlash(Transform muzzle)
    {
        GameObject flash = Instantiate(flashPrefab, muzzle.position, Quaternion.identity) as GameObject;
        if (!flash)
            return;
        flash.transform.parent = transform;
        if (jitterFlash)
        {
            Vector3 scale = flashPrefab.transform.localScale;
            scale.x += Random.Range(flashJitterXMin, flashJitterXMax);
            scale.z += Random.Range(flashJitterZMin, flashJitterZMax);
            flash.transform.localScale = scale;
        }
        if (flash && alignFlash)
            flash.transform.forward = muzzle.forward;
    }

    void Update()
    {
        if (!gunEnabled)
            return;
        if (target)
            fireTime += Time.deltaTime;
        Animation anim = animation;
        if (!target || !head)
        {
            if (anim && !anim.isPlaying && anim[GameTexts.IdleAction])
                anim.CrossFade(GameTexts.IdleAction);
            return;
        }
        Vector3 aim = target.transform.position;
        head.transform.LookAt(new Vector3(aim.x, head.transform.position.y, aim.z), Vector3.up);
        if (anim && anim.isPlaying)
            anim.Stop();
    }
}
