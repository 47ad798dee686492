using TalmarEngine;

// The player's projectile weapon: a shot clock that runs while the weapon is in the hand, the
// magazine and the reserve, the muzzle effects, and the hit: a ray (or the aimed-at enemy) gets a
// hit queued that lands when the projectile would arrive.
public class PlayerGun : MonoBehaviour
{
    public GameObject fireSound;
    public GameObject windUpPrefab;
    public GameObject windUpInstance;
    public GameObject muzzle;
    public GameObject projectilePrefab;
    public GameObject reloadSound;
    public GameObject owner;
    public GameObject flashPrefab;
    public GameObject smokePrefab;
    public GameObject emitterPrefab;
    public GameObject emitterInstance;
    public GameObject ejectPrefab;
    public GameObject groundPrefab;
    public GameObject groundInstance;
    public GameObject managerObject;
    public string upgradeKey = GameTexts.AmmoUpgradeKey;
    public int weaponType;
    public bool windUpDone;
    public float fireRate = 3.0f;
    public float fireInterval = 0.5f;
    public float reloadDelay;
    public int reserveAmmo;
    public int roundsLoaded;
    public float shotClock;
    public bool outOfAmmo;
    public bool reloaded = true;
    public bool reloadAllowed = true;
    public float idleReloadTime = 5.0f;
    public float range;
    public Vector3 positionOffset;
    public Vector3 offsetReference;
    public new bool active;
    public bool alignEffects;
    public bool flashJitter = true;
    public float jitterXMin = -0.6f;
    public float jitterXMax = 0.2f;
    public float jitterZMin = -0.25f;
    public float jitterZMax = 0.25f;
    public bool prevFireReleased = true;
    public float controlFactor = 0.5f;
    public bool rendererShown = true;
    public float windUpTimer;
    public float windUpTime = 0.35f;
    public float hitDelayScale = 1.0f;
    // Draws the aim line while this gun is in the hand.
    public bool laserSight;

    // The layer of enemy bodies: the hit ray tests only it.
    const int kEnemyMask = 1 << GameTexts.EnemyLayer;
    // Targets this close or closer are not aimed at: the shot goes along the shooter's facing.
    const float kAimMinDistance = 20f;

    public int WeaponType
    {
        get { return weaponType; }
        set { weaponType = value; }
    }

    public bool OutOfAmmo { get { return outOfAmmo; } }

    public bool Active
    {
        get { return active; }
        set { active = value; }
    }

    public int RoundsLoaded { get { return roundsLoaded; } }
    public int ReserveAmmo { get { return reserveAmmo; } }
    public GameObject Owner { set { owner = value; } }
    public bool RendererShown { get { return rendererShown; } }

    ProjectileBase PrefabShot()
    {
        return projectilePrefab ? projectilePrefab.GetComponent<ProjectileBase>() : null;
    }

    int MagazineSize()
    {
        ProjectileBase shot = PrefabShot();
        return shot ? shot.clipSize : 0;
    }

    GameController OwnerController()
    {
        return owner ? owner.GetComponent<GameController>() : null;
    }

    void RefreshOwnerHud()
    {
        GameController controller = OwnerController();
        if (controller)
            controller.UpdateWeaponHud();
    }

    float ClockAfterReload()
    {
        return Mathf.Max(reloadDelay - 1f, 0f);
    }

    public bool IsFullyLoaded()
    {
        ProjectileBase shot = PrefabShot();
        return shot && reserveAmmo == shot.GetMaxReserveAmmo() && roundsLoaded == shot.clipSize;
    }

    public void Fire(GameObject shooter, GameObject target)
    {
        owner = shooter;
        if (outOfAmmo || shotClock <= fireInterval || shotClock <= reloadDelay || !shooter)
            return;
        if (windUpPrefab && !windUpDone)
        {
            if (!windUpInstance)
                windUpInstance = Instantiate(windUpPrefab, transform.position, transform.rotation) as GameObject;
            windUpTimer += Time.deltaTime;
            if (windUpTimer >= windUpTime)
            {
                windUpDone = true;
            }
            else
            {
                SoundOnce sound = windUpInstance ? windUpInstance.GetComponent<SoundOnce>() : null;
                if (sound)
                    sound.Play();
                return;
            }
        }
        if (!projectilePrefab)
            return;
        LevelState level = managerObject ? managerObject.GetComponent<LevelState>() : null;
        if (level)
            level.AddShotFired();
        reloaded = false;
        ProjectileBase prefabShot = PrefabShot();
        if (prefabShot)
            prefabShot.playerObject = shooter;
        Transform muzzlePoint = muzzle ? muzzle.transform : transform;
        GameObject projectile = Instantiate(projectilePrefab, muzzlePoint.position, muzzlePoint.rotation) as GameObject;
        ProjectileBase shot = projectile ? projectile.GetComponent<ProjectileBase>() : null;
        PlayFireSound();
        SpawnMuzzleEffects(shooter, projectile, muzzlePoint);
        if (!this || !shooter)
            return;
        ApplyHit(shooter, target, shot);
        if (!this)
            return;
        shotClock = 0f;
        reloadDelay = 0f;
        roundsLoaded--;
        if (roundsLoaded <= 0)
            Reload();
        RefreshOwnerHud();
    }

    void PlayFireSound()
    {
        if (!fireSound)
            return;
        RandomSoundPlayer sounds = fireSound.GetComponent<RandomSoundPlayer>();
        if (sounds)
            sounds.PlayRandom();
        else
            Instantiate(fireSound, transform.position, transform.rotation);
    }

    void SpawnMuzzleEffects(GameObject shooter, GameObject projectile, Transform muzzlePoint)
    {
        // A muzzle that carries an effect pool flashes a pooled burst: no effect is made per shot.
        EmitterPool pool = muzzle ? muzzle.GetComponent<EmitterPool>() : null;
        if (pool)
            pool.PlayAt(muzzlePoint.position);
        GameObject flash = SpawnAtMuzzle(flashPrefab, muzzlePoint, shooter);
        if (flash && flashJitter)
        {
            Vector3 scale = flash.transform.localScale;
            scale.x += Random.Range(jitterXMin, jitterXMax);
            scale.z += Random.Range(jitterZMin, jitterZMax);
            flash.transform.localScale = scale;
        }
        if (flash && weaponType == 6 && projectile)
            flash.transform.parent = projectile.transform;
        SpawnAtMuzzle(smokePrefab, muzzlePoint, shooter);
        if (groundPrefab)
        {
            Vector3 at = transform.position;
            groundInstance = Instantiate(groundPrefab, new Vector3(at.x, 0.3f, at.z), groundPrefab.transform.rotation) as GameObject;
        }
        if (ejectPrefab)
        {
            GameObject eject = Instantiate(ejectPrefab, muzzlePoint.position, Quaternion.identity) as GameObject;
            if (eject)
                eject.transform.parent = transform;
        }
    }

    // A muzzle effect: at the muzzle, unturned, a child of the weapon, facing like the shooter
    // when asked.
    GameObject SpawnAtMuzzle(GameObject prefab, Transform muzzlePoint, GameObject shooter)
    {
        if (!prefab)
            return null;
        GameObject effect = Instantiate(prefab, muzzlePoint.position, Quaternion.identity) as GameObject;
        if (!effect)
            return null;
        effect.transform.parent = transform;
        if (alignEffects && shooter)
            effect.transform.forward = shooter.transform.forward;
        return effect;
    }

    // Decides the shot's direction and queues the hit on what it strikes: the aimed-at enemy when
    // it is far enough, else what the ray along the shooter's facing meets on the enemy layer.
    void ApplyHit(GameObject shooter, GameObject target, ProjectileBase shot)
    {
        Vector3 origin = shooter.transform.position;
        GameObject hitObject = muzzle;
        float reach = range;
        float hitDistance = 0f;
        bool hit = false;
        Vector3 direction;
        ActorController aimed = target ? target.GetComponent<ActorController>() : null;
        if (aimed && !aimed.dead && Vector3.Distance(origin, target.transform.position) > kAimMinDistance)
        {
            direction = target.transform.position - origin;
            hitDistance = direction.magnitude;
            reach *= 0.5f;
            hitObject = target;
            hit = true;
            if (shot)
                shot.targetPoint = target.transform.position + direction.normalized * 6.5f;
        }
        else
        {
            direction = shooter.transform.forward;
        }
        Vector3 ray = direction.normalized * reach * 100f;
        if (shot)
            shot.kind = weaponType;
        if (weaponType == 8)
        {
            RaycastHit[] hits = Physics.RaycastAll(origin, ray, 200f, kEnemyMask);
            bool landed = false;
            for (int i = 0; i < hits.Length && i < 2; i++)
            {
                if (shot)
                    shot.targetPoint = hits[i].point + (hits[i].point - origin).normalized * 6.5f;
                hitDistance = hits[i].distance;
                Transform struck = hits[i].transform;
                if (struck && QueueHitOn(struck.gameObject, shot, hitDistance, !landed))
                    landed = true;
                if (!this)
                    return;
            }
        }
        else
        {
            RaycastHit line;
            if (Physics.RaycastBetween(origin, origin + ray, out line, kEnemyMask))
            {
                if (shot)
                    shot.targetPoint = line.point + (line.point - origin).normalized * 6.5f;
                hitObject = line.transform ? line.transform.gameObject : null;
                hitDistance = line.distance;
                hit = true;
            }
            if (hit && hitObject)
            {
                if (weaponType != 3 && shot)
                    shot.finished = true;
                QueueHitOn(hitObject, shot, hitDistance, true);
                if (!this)
                    return;
            }
        }
        if (shot)
            shot.direction = new Vector3(ray.x, 0f, ray.z);
    }

    // The hit lands on the struck object's actor, later the farther it is; objects without an
    // actor (walls, props on the enemy layer) take no hit, and the shot still counts. True when a
    // hit was queued; landsShot tells whether it counts as the shot's landed hit.
    bool QueueHitOn(GameObject struck, ProjectileBase shot, float distance, bool landsShot)
    {
        ActorController actor = struck ? struck.GetComponent<ActorController>() : null;
        if (!actor || !shot)
            return false;
        actor.QueueHit(shot.damage, shot.gameObject, shot.damageKind, distance * hitDelayScale, true, landsShot);
        return true;
    }

    public void Reload()
    {
        Reload(false);
    }

    void Reload(bool keepPlayingSound)
    {
        reloaded = true;
        int magazine = MagazineSize();
        if (roundsLoaded == magazine)
            return;
        bool refilled = false;
        if (reserveAmmo == -1)
        {
            roundsLoaded = magazine;
            refilled = true;
        }
        else if (reserveAmmo <= 0)
        {
            if (roundsLoaded <= 0)
            {
                outOfAmmo = true;
                GameController controller = OwnerController();
                if (controller)
                    controller.RefreshFireStickIcon(true, true);
                if (!this)
                    return;
            }
        }
        else
        {
            int missing = magazine - roundsLoaded;
            roundsLoaded += Mathf.Min(missing, reserveAmmo);
            reserveAmmo = Mathf.Max(reserveAmmo - missing, 0);
            refilled = true;
        }
        if (refilled)
        {
            ProjectileBase shot = PrefabShot();
            reloadDelay = shot ? shot.reloadTime : 0f;
            AudioSource sound = reloadSound ? reloadSound.audio : null;
            if (sound && !(keepPlayingSound && sound.isPlaying))
                sound.Play();
        }
        ResetWindUp();
    }

    public void RequestReload()
    {
        if (!reloadAllowed)
            return;
        shotClock = ClockAfterReload();
        reloadDelay = 0f;
        Reload();
        if (this)
            RefreshOwnerHud();
    }

    public void ResetWindUp()
    {
        windUpDone = false;
        windUpTimer = 0f;
        windUpInstance = null;
    }

    public void ApplyPositionOffset()
    {
        HeldWeapon.ApplyOffset(transform, positionOffset, offsetReference);
        PushControlFactor();
    }

    public void PushControlFactor() { HeldWeapon.PushControlFactor(controlFactor); }

    void Start()
    {
        ApplyPositionOffset();
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        if (emitterPrefab)
        {
            emitterInstance = Instantiate(emitterPrefab, transform.position, emitterPrefab.transform.rotation) as GameObject;
            if (emitterInstance)
                emitterInstance.transform.parent = transform;
        }
        if (HeldWeapon.UpgradeOwned(upgradeKey))
        {
            // An unlimited reserve stays unlimited under the upgrade.
            if (reserveAmmo != -1)
                reserveAmmo *= 2;
            owner = GameObject.FindWithTag(GameTags.PlayerTag);
            RefreshOwnerHud();
        }
        shotClock = ClockAfterReload();
    }

    void Update()
    {
        shotClock += fireRate * Time.deltaTime;
        if (!active)
        {
            shotClock = ClockAfterReload();
        }
        else if (shotClock >= idleReloadTime && !reloaded)
        {
            shotClock = ClockAfterReload();
            if (reloadAllowed)
            {
                Reload(true);
                if (!this)
                    return;
                RefreshOwnerHud();
            }
        }
        GameController controller = OwnerController();
        bool grounded = groundInstance;
        if (controller)
            controller.UpdateGlow(!grounded);
        ParticleEmitter emitter = emitterInstance ? emitterInstance.particleEmitter : null;
        if (emitter)
            emitter.emit = grounded;
        LevelState level = managerObject ? managerObject.GetComponent<LevelState>() : null;
        bool released = level ? level.fireReleased : true;
        if (weaponType == 2 && active)
        {
            if (!released && prevFireReleased && !windUpInstance && windUpPrefab)
                windUpInstance = Instantiate(windUpPrefab, transform.position, transform.rotation) as GameObject;
            if (released && !prevFireReleased)
            {
                AudioSource sound = reloadSound ? reloadSound.audio : null;
                if (sound && !sound.isPlaying)
                    sound.Play();
            }
        }
        if (windUpInstance)
        {
            AudioSource windUpSound = windUpInstance.audio;
            if (!windUpSound || !windUpSound.isPlaying)
                Destroy(windUpInstance);
        }
        prevFireReleased = released;
    }
}
