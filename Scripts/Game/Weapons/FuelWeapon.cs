using TalmarEngine;

// The player's close-range weapon: burns fuel while the fire control is held and damages every
// enemy inside its trigger at a fixed tick.
public class FuelWeapon : MonoBehaviour
{
    public GameObject startSound;
    public GameObject attackLoop;
    public GameObject releaseSound;
    public GameObject spareSound;
    public GameObject idleLoop;
    public GameObject model;
    public GameObject owner;
    public GameObject effectA;
    public GameObject effectB;
    public GameObject effectC;
    public GameObject effectD;
    public GameObject effectAnchorA;
    public GameObject effectAnchorB;
    public GameObject effectAnchorC;
    public GameObject effectAnchorD;
    public GameObject noGlowMarker;
    public GameObject managerObject;
    public string upgradeKey = GameTexts.FuelUpgradeKey;
    public int weaponType;
    public float maxFuel = 100.0f;
    public float fuel;
    public float burnRate = 10.0f;
    public bool unusedFlag = true;
    public bool empty;
    public bool running;
    public float shotClock;
    public float fireInterval = 0.1f;
    public float fireRate = 3.0f;
    public int killCount;
    public float damageClock;
    public float damageInterval = 0.1f;
    public float damagePerTick = 1.0f;
    public float animationSpeed = 1.8f;
    public Vector3 positionOffset;
    public Vector3 offsetReference;
    public new bool active;
    public float settingValue = 0.1f;
    public bool flashJitter = true;
    public float jitterXMin = -0.6f;
    public float jitterXMax = 0.2f;
    public float jitterZMin = -0.25f;
    public float jitterZMax = 0.25f;
    public bool prevFireReleased = true;
    public float controlFactor;
    public float hitDelayScale = 1.0f;
    public int shakeMode;
    public float unusedValue = 0.05f;
    public float shakeAmount = 0.15f;
    public bool shakePhase;

    public int WeaponType
    {
        get { return weaponType; }
        set { weaponType = value; }
    }

    public float Fuel { get { return fuel; } }
    public bool Empty { get { return empty; } }
    public GameObject Owner { set { owner = value; } }

    public bool Active
    {
        get { return active; }
        set { active = value; }
    }

    public bool IsFullyFuelled() { return fuel == maxFuel; }

    public void SetShake(int value)
    {
        if (weaponType == 10)
            shakeMode = value;
    }

    public void PlayWeaponAnimation(string name, bool crossFade) { LoopedEffects.PlayClip(model, name, crossFade); }

    public void ApplyPositionOffset()
    {
        HeldWeapon.ApplyOffset(transform, positionOffset, offsetReference);
        PushControlFactor();
    }

    public void PushControlFactor() { HeldWeapon.PushControlFactor(controlFactor); }

    public void StartIdleEffects()
    {
        LoopedEffects.StartSound(idleLoop);
        LoopedEffects.PlayEffect(effectA);
    }

    public void StopAll()
    {
        LoopedEffects.StopSound(idleLoop);
        LoopedEffects.StopSound(startSound);
        LoopedEffects.StopSound(attackLoop);
        LoopedEffects.StopSound(releaseSound);
        LoopedEffects.FinishEffect(effectA);
        LoopedEffects.FinishEffect(effectB);
        LoopedEffects.FinishEffect(effectC);
        LoopedEffects.FinishEffect(effectD);
    }

    GameController OwnerController()
    {
        return owner ? owner.GetComponent<GameController>() : null;
    }

    public void Fire(GameObject shooter)
    {
        if (empty)
        {
            StopAll();
            return;
        }
        if (!running)
        {
            SetShake(1);
            PlayWeaponAnimation(GameTexts.FuelAttackAnimation, true);
            LoopedEffects.FinishEffect(effectA);
            LoopedEffects.PlayEffect(effectB);
            LoopedEffects.PlayEffect(effectC);
        }
        running = true;
        owner = shooter;
        if (shotClock <= fireInterval)
            return;
        LoopedEffects.StopSound(idleLoop);
        AudioSource loop = LoopedEffects.Sound(attackLoop);
        if (loop && !loop.isPlaying)
        {
            LoopedEffects.StartSound(startSound);
            loop.Play(15000);
        }
        GameController controller = OwnerController();
        if (controller)
            controller.UpdateWeaponHud();
    }

    void Start()
    {
        effectA = LoopedEffects.SpawnEffect(effectA, effectAnchorA, transform, true);
        effectB = LoopedEffects.SpawnEffect(effectB, effectAnchorB, transform, true);
        effectC = LoopedEffects.SpawnEffect(effectC, effectAnchorC, transform, true);
        effectD = LoopedEffects.SpawnEffect(effectD, effectAnchorD, transform, true);
        LoopedEffects.PlayEffect(effectA);
        startSound = LoopedEffects.SpawnSound(startSound, transform);
        releaseSound = LoopedEffects.SpawnSound(releaseSound, transform);
        idleLoop = LoopedEffects.SpawnSound(idleLoop, transform);
        attackLoop = LoopedEffects.SpawnSound(attackLoop, transform);
        spareSound = LoopedEffects.SpawnSound(spareSound, transform);
        LoopedEffects.StartSound(idleLoop);
        ApplyPositionOffset();
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        if (HeldWeapon.UpgradeOwned(upgradeKey))
        {
            maxFuel *= 2f;
            HeldWeapon.RefreshHud(GameObject.FindWithTag(GameTags.PlayerTag));
            if (!this)
                return;
        }
        fuel = maxFuel;
        owner = GameObject.FindWithTag(GameTags.PlayerTag);
        HeldWeapon.RefreshHud(owner);
        if (!this)
            return;
        LoopedEffects.SetClipSpeed(model, animationSpeed);
    }

    void Update()
    {
        if (shakeMode != 0)
        {
            Vector3 step = new Vector3(shakeAmount, shakeAmount, shakeAmount);
            transform.position += shakePhase ? -step : step;
            shakePhase = !shakePhase;
        }
        LevelState level = managerObject ? managerObject.GetComponent<LevelState>() : null;
        if (level && level.fireReleased && running)
            Release();
        if (running && !empty)
        {
            fuel -= burnRate * Time.deltaTime;
            if (fuel < 0f)
                RunDry();
        }
        if (!this)
            return;
        if (!active)
        {
            LoopedEffects.StopSound(idleLoop);
            LoopedEffects.StopSound(startSound);
            LoopedEffects.StopSound(attackLoop);
            LoopedEffects.StopSound(releaseSound);
        }
        if (empty)
            LoopedEffects.StopSound(idleLoop);
        shotClock += fireRate * Time.deltaTime;
        GameController controller = OwnerController();
        if (controller)
            controller.UpdateGlow(!noGlowMarker);
    }

    void Release()
    {
        SetShake(0);
        LoopedEffects.PlayEffect(effectA);
        LoopedEffects.FinishEffect(effectB);
        LoopedEffects.FinishEffect(effectC);
        LoopedEffects.FinishEffect(effectD);
        if (attackLoop)
        {
            if (!empty && active)
                LoopedEffects.StartSound(releaseSound);
            LoopedEffects.StopSound(attackLoop);
        }
        PlayWeaponAnimation(GameTexts.FuelIdleAnimation, true);
        AudioSource idle = LoopedEffects.Sound(idleLoop);
        if (idleLoop && !empty && idle && !idle.isPlaying)
            idle.Play(20000);
        running = false;
    }

    void RunDry()
    {
        fuel = 0f;
        GameController controller = OwnerController();
        if (controller)
            controller.RefreshFireStickIcon(true, true);
        if (!this)
            return;
        LoopedEffects.FinishEffect(effectA);
        LoopedEffects.FinishEffect(effectD);
        LoopedEffects.StopSound(idleLoop);
        LoopedEffects.StopSound(attackLoop);
        empty = true;
    }

    void OnTriggerStay(Collider other)
    {
        if (!running)
        {
            LoopedEffects.FinishEffect(effectD);
            return;
        }
        LoopedEffects.PlayEffect(effectD);
        damageClock += Time.deltaTime;
        if (damageClock <= damageInterval)
            return;
        GameObject target = other ? other.gameObject : null;
        ActorController actor = target && target.CompareTag(GameTags.EnemyTag) ? target.GetComponent<ActorController>() : null;
        if (actor)
        {
            bool heavy = weaponType == 11;
            // Only the tick that kills counts the kill: a body left in the flame is no new kill.
            bool wasAlive = actor.health > 0f && !actor.dead;
            actor.TakeDamage(damagePerTick, null, heavy ? GameTexts.FuelHeavyDamage : GameTexts.FuelDamage, weaponType);
            if (!this)
                return;
            if (actor && !heavy)
                actor.blocker = gameObject;
            if (wasAlive && actor && actor.health <= 0f)
            {
                killCount++;
                if (killCount >= (heavy ? 15 : 20))
                {
                    GameObject store = GameObject.FindWithTag(GameTags.AchievementStoreTag);
                    AchievementRecorder recorder = store ? store.GetComponent<AchievementRecorder>() : null;
                    if (recorder)
                        recorder.UnlockAchievement(heavy ? GameTexts.FuelHeavyAchievement : GameTexts.FuelAchievement);
                    if (!this)
                        return;
                }
            }
        }
        damageClock = 0f;
    }

    void OnTriggerExit(Collider other)
    {
        GameObject target = other ? other.gameObject : null;
        ActorController actor = target && target.CompareTag(GameTags.EnemyTag) ? target.GetComponent<ActorController>() : null;
        if (actor)
            actor.blocker = null;
    }
}
