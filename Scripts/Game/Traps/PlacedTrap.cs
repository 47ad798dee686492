using System.Collections;
using TalmarEngine;

// A trap the player places: armed, it becomes a trigger sphere that collects the enemies entering
// it, charges with a rising hum while any are inside and then, every tick, shares its damage among
// them until its life time runs out or the player controller retires it. Kinds 12 and 13 differ in
// sounds, effects, damage kind and achievement.
public class PlacedTrap : MonoBehaviour
{
    public GameObject activationSoundObject;
    public GameObject humSoundObject;
    public GameObject armedSoundObject;
    public GameObject idleSoundObject;
    public GameObject modelObject;
    public GameObject ownerObject;
    public string state = "";
    public GameObject indicatorObject;
    public Material activeMaterial;
    public Material idleMaterial;
    public GameObject idleEffect;
    public GameObject armedEffect;
    public GameObject hitEffect;
    public GameObject endEffect;
    public GameObject idleEffectAnchor;
    public GameObject armedEffectAnchor;
    public GameObject hitEffectAnchor;
    public GameObject endEffectAnchor;
    public GameObject extraObjectA;
    public GameObject extraObjectB;
    public GameObject extraObjectC;
    public GameObject extraObjectD;
    public ArrayList enemiesInside = new ArrayList();
    public int trapType;
    public bool activationSoundPlayed;
    public float damage = 10f;
    public float animationSpeed = 1.2f;
    public int killCount;
    public bool retiring;
    public bool armed;
    public float triggerRadius = 1.7f;
    public float extraValueA;
    public float extraValueB = 0.1f;
    public float armedTimer;
    public float armedDuration = -1f;
    public float chargeTimer;
    public float chargeRate = 1.0f;
    public float chargeTime = 0.5f;
    public float lifeTimer;
    public float lifeTime;
    public bool autoFire;
    public Vector3 startOffset;
    public Vector3 baseOffset;
    public Vector3 jiggle = new Vector3(0.0001f, 0f, 0.0001f);
    public bool jigglePhase = true;

    public void SetTrapType(int type) { trapType = type; }
    public int GetTrapType() { return trapType; }
    public void SetOwner(GameObject owner) { ownerObject = owner; }
    public string GetState() { return state; }

    void Awake()
    {
        SetUpTrap();
    }

    void Start()
    {
        ApplyAnimationSpeed();
    }

    void Update()
    {
        UpdateTrap();
    }

    void OnTriggerEnter(Collider other) { OnEnemyEnter(other); }
    void OnTriggerExit(Collider other) { OnEnemyExit(other); }

    public void ApplyStartOffset()
    {
        if (startOffset != baseOffset)
            transform.localPosition += startOffset;
    }

    public void SetUpTrap()
    {
        ApplyStartOffset();
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        if (spawner)
            chargeRate += 0.1f * spawner.waveFactorC;
        idleEffect = LoopedEffects.SpawnEffect(idleEffect, idleEffectAnchor, transform, true);
        armedEffect = LoopedEffects.SpawnEffect(armedEffect, armedEffectAnchor, transform, true);
        hitEffect = LoopedEffects.SpawnEffect(hitEffect, hitEffectAnchor, transform, true);
        endEffect = LoopedEffects.SpawnEffect(endEffect, endEffectAnchor, transform, false);
        LoopedEffects.PlayEffect(idleEffect);
        if (indicatorObject && indicatorObject.renderer)
        {
            indicatorObject.renderer.enabled = false;
            idleMaterial = indicatorObject.renderer.sharedMaterial;
        }
        idleSoundObject = LoopedEffects.SpawnSound(idleSoundObject, transform);
        armedSoundObject = LoopedEffects.SpawnSound(armedSoundObject, transform);
        humSoundObject = LoopedEffects.SpawnSound(humSoundObject, transform);
        activationSoundObject = LoopedEffects.SpawnSound(activationSoundObject, transform);
        LoopedEffects.StartSound(idleSoundObject);
        if (state.Length == 0)
            SetState(GameTexts.TrapIdleState);
    }

    void SetIndicatorMaterial(Material material)
    {
        if (indicatorObject && indicatorObject.renderer && material)
            indicatorObject.renderer.sharedMaterial = material;
    }

    public void SetState(string name)
    {
        if (name == state || (name != GameTexts.TrapIdleState && name != GameTexts.TrapArmedState && name != GameTexts.TrapFiringState))
        {
            state = name;
            return;
        }
        if (name == GameTexts.TrapIdleState)
        {
            PlayModelAnimation(GameTexts.TrapIdleState, true);
            LoopedEffects.StartSound(idleSoundObject);
            LoopedEffects.PlayEffect(idleEffect);
        }
        else if (name == GameTexts.TrapArmedState)
        {
            if (indicatorObject)
            {
                if (indicatorObject.renderer)
                    indicatorObject.renderer.enabled = true;
                indicatorObject.transform.rotation = Quaternion.identity;
            }
            if (!GetComponent<SphereCollider>())
            {
                SphereCollider sphere = gameObject.AddComponent(GameTexts.SphereColliderClassName) as SphereCollider;
                if (sphere)
                {
                    sphere.isTrigger = true;
                    sphere.radius = triggerRadius;
                }
            }
            if (!rigidbody)
            {
                Rigidbody body = gameObject.AddComponent(GameTexts.RigidbodyClassName) as Rigidbody;
                if (body)
                    body.useGravity = false;
            }
            armed = true;
            PlayModelAnimation(GameTexts.TrapArmedAnimation, true);
            LoopedEffects.StopSound(idleSoundObject);
            LoopedEffects.FinishEffect(idleEffect);
            LoopedEffects.StartSound(armedSoundObject);
            LoopedEffects.PlayEffect(armedEffect);
        }
        else
        {
            LoopedEffects.StopSound(idleSoundObject);
            LoopedEffects.FinishEffect(idleEffect);
            if (trapType != GameTexts.PlacedTrapKindB)
                LoopedEffects.StopSound(armedSoundObject);
            if (trapType == GameTexts.PlacedTrapKindA)
            {
                LoopedEffects.FinishEffect(armedEffect);
                LoopedEffects.FinishEffect(hitEffect);
            }
            LoopedEffects.PlayEffect(endEffect);
        }
        state = name;
    }

    public void Activate()
    {
        SetState(GameTexts.TrapArmedState);
        if (trapType == GameTexts.PlacedTrapKindA && indicatorObject)
            indicatorObject.transform.Rotate(Vector3.left, 90f);
        if (!activationSoundPlayed)
        {
            activationSoundPlayed = true;
            AudioSource sound = activationSoundObject ? activationSoundObject.audio : null;
            if (sound)
                sound.Play();
        }
    }

    public void Retire()
    {
        retiring = true;
        if (trapType == GameTexts.PlacedTrapKindB)
        {
            Expire();
            return;
        }
        if (trapType == GameTexts.PlacedTrapKindA)
        {
            LoopedEffects.StartSound(humSoundObject);
            SetIndicatorMaterial(activeMaterial);
            LoopedEffects.FinishEffect(armedEffect);
            LoopedEffects.PlayEffect(hitEffect);
        }
    }

    public void Expire()
    {
        Release(endEffect);
        Release(armedEffect);
        GameObject playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        if (player)
        {
            if (trapType == GameTexts.PlacedTrapKindA)
                player.RemoveEffectA(gameObject);
            else if (trapType == GameTexts.PlacedTrapKindB)
                player.RemoveEffectB(gameObject);
        }
        if (!this)
            return;
        Destroy(this);
        Destroy(gameObject);
    }

    // Lets an effect finish on its own after the trap is gone: detached, and free to remove itself
    // once its particles are out.
    void Release(GameObject effect)
    {
        EmitterWithSoundTimed emitter = LoopedEffects.Emitter(effect);
        if (!emitter)
            return;
        emitter.watching = true;
        emitter.keepObject = false;
        if (effect.transform.parent == transform)
            effect.transform.parent = null;
    }

    public void PlayModelAnimation(string name, bool crossFade) { LoopedEffects.PlayClip(modelObject, name, crossFade); }

    public void ApplyAnimationSpeed() { LoopedEffects.SetClipSpeed(modelObject, animationSpeed); }

    public void OnEnemyEnter(Collider other)
    {
        GameObject enemy = other ? other.gameObject : null;
        if (enemy && enemy.CompareTag(GameTags.EnemyTag) && !enemiesInside.Contains(enemy))
            enemiesInside.Add(enemy);
    }

    public void OnEnemyExit(Collider other)
    {
        GameObject enemy = other ? other.gameObject : null;
        if (enemy && enemy.CompareTag(GameTags.EnemyTag))
            enemiesInside.Remove(enemy);
    }

    // Charges while retiring or auto-firing: the hum rises with the timer, and the trap fires once
    // it is charged.
    void Charge()
    {
        chargeTimer += chargeRate * Time.deltaTime;
        AudioSource hum = humSoundObject ? humSoundObject.audio : null;
        if (hum && hum.isPlaying)
            hum.pitch = 1f + 2f * chargeTimer / chargeTime;
        if (chargeTimer > chargeTime)
            SetState(GameTexts.TrapFiringState);
    }

    void DamageTick()
    {
        chargeTimer += chargeRate * Time.deltaTime;
        if (chargeTimer <= chargeTime)
            return;
        object[] inside = enemiesInside.ToArray();
        int count = inside.Length;
        string kind = trapType == GameTexts.PlacedTrapKindB ? GameTexts.PlacedTrapChillDamage : GameTexts.PlacedTrapDamage;
        foreach (object entry in inside)
        {
            GameObject enemy = entry as GameObject;
            ActorController actor = enemy ? enemy.GetComponent<ActorController>() : null;
            if (!actor)
                continue;
            actor.TakeDamage(damage / count, gameObject, kind, trapType);
            if (!this)
                return;
            if (actor && actor.health <= 0f)
                killCount++;
            if (count >= 5)
                UnlockKindAchievement();
        }
        chargeTimer = 0f;
    }

    void UnlockKindAchievement()
    {
        GameObject store = GameObject.FindWithTag(GameTags.AchievementStoreTag);
        AchievementRecorder recorder = store ? store.GetComponent<AchievementRecorder>() : null;
        if (recorder)
            recorder.UnlockAchievement(trapType == GameTexts.PlacedTrapKindB ? GameTexts.PlacedTrapAchievementB : GameTexts.PlacedTrapAchievementA);
    }

    // One firing frame: the tick, then the life time.
    void Fire()
    {
        DamageTick();
        if (!this)
            return;
        lifeTimer += Time.deltaTime;
        if (lifeTimer > lifeTime)
            Expire();
    }

    public void UpdateTrap()
    {
        if (retiring)
        {
            Charge();
            if (state == GameTexts.TrapFiringState)
                Fire();
            return;
        }
        if (!armed)
            return;
        transform.position += jigglePhase ? jiggle : -jiggle;
        jigglePhase = !jigglePhase;
        PruneEnemies();
        if (enemiesInside.Count == 0)
        {
            LoopedEffects.StopSound(humSoundObject);
            chargeTimer = 0f;
            SetIndicatorMaterial(idleMaterial);
            if (trapType == GameTexts.PlacedTrapKindA)
            {
                LoopedEffects.PlayEffect(armedEffect);
                LoopedEffects.FinishEffect(hitEffect);
            }
        }
        else
        {
            LoopedEffects.StartSound(humSoundObject);
            SetIndicatorMaterial(activeMaterial);
            if (trapType == GameTexts.PlacedTrapKindA)
            {
                LoopedEffects.FinishEffect(armedEffect);
                LoopedEffects.PlayEffect(hitEffect);
            }
        }
        if (state == GameTexts.TrapArmedState && armedDuration != -1f)
        {
            armedTimer += Time.deltaTime;
            if (armedTimer > armedDuration)
            {
                SetState(GameTexts.TrapFiringState);
                armedDuration = -1f;
            }
        }
        if (autoFire && state != GameTexts.TrapFiringState && enemiesInside.Count > 0)
            Charge();
        if (state == GameTexts.TrapFiringState)
            Fire();
    }

    // Drops enemies that are gone or dead.
    void PruneEnemies()
    {
        for (int i = 0; i < enemiesInside.Count; i++)
        {
            GameObject enemy = enemiesInside[i] as GameObject;
            ActorController actor = enemy ? enemy.GetComponent<ActorController>() : null;
            if (enemy && !(actor && actor.dead))
                continue;
            enemiesInside.RemoveAt(i);
            i = -1;
        }
    }
}
