using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// One enemy actor: chases its target, attacks what touches it, takes typed damage (tints, slow,
// burn, blood decals) and dies one of several deaths, leaving remains that grow and a fade countdown
// after which the actor is destroyed. The wave spawner counts the death and the player is paid.
public class ActorController : MonoBehaviour
{
    public GameObject remainsPrefab;
    public GameObject remains;
    public Transform bodyTransform;
    public string currentAnimation = "";
    public GameObject hitEffectPrefab;
    public GameObject bloodDecalPrefab;
    public ArrayList bloodDecals = new ArrayList();
    public GameObject attackSoundObject;
    public GameObject hurtSoundObject;
    public GameObject chillSoundObject;
    public GameObject gibSoundObject;
    public GameObject deathSoundObject;
    public GameObject stuckSoundObject;
    public GameObject target;
    public GameObject model;
    public GameObject chillEffectPrefab;
    public GameObject chillEffect;
    public GameObject burnEffectPrefab;
    public GameObject burnEffect;
    public GameObject blocker;
    public GameObject impaleEffectPrefab;
    public GameObject impaleEffect;
    public GameObject stuckPrefab;
    public Transform stuckParent;
    public GameObject stuck;
    public Material originalMaterial;
    public Material impaledMaterial;
    public Material burntMaterial;
    public Material chilledMaterial;
    Material tintCopy; // the model's own material in a tint, made at the first tint
    public GameObject gibs;
    public GameObject[] gibPrefabs;
    public GameObject lastAttacker;
    public GameObject followerPrefab;
    public GameObject animatedObject;
    public GameObject ragdollPrefab;
    public GameObject ragdoll;
    public GameObject altDeathPrefab;
    public GameObject altDeath;
    public string deathAnimation = GameTexts.ActorDeathAnimation;
    public GameObject carriedObject;
    public GameObject contactObject;
    public Renderer partRendererA;
    public Renderer partRendererB;
    public ArrayList pendingHits = new ArrayList();
    // Queued scored hits that land no shot: the second enemy a piercing shot strikes scores but lands
    // no second hit, so the accuracy stays at most one hit a shot.
    readonly List<QueuedHit> hitsLandingNoShot = new List<QueuedHit>();
    public float speed;
    public float baseSpeed = 0.1f;
    public float health = 3f;
    public float attackInterval = 1f;
    public float attackDamage = 10f;
    public float remainsGrowDelay = 2f;
    public float remainsTimer;
    public float remainsMaxScale = 0.9f;
    public float remainsHeight = 1f;
    public float attackTimer;
    public bool spawnRemains = true;
    public float deathTimer;
    public float remainsDelay = 1.45f;
    public bool dead;
    public int scoreValue = 1;
    public bool capableDevice;
    public bool flashing;
    public int flashFrames;
    public bool fading;
    public float alpha = 1f;
    public int flashLength = 10;
    public bool slowed;
    public float slowTimer;
    public float slowDuration = 5f;
    public float speedFactor = 1f;
    public float burnDamage = 1f;
    public float burnTimer;
    public float burnInterval = 0.5f;
    public bool deathDelayActive;
    public float deathDelay;
    public float deathDelayTimer;
    public bool noScore;
    public int actorKind = 3;
    public bool specialAnimationStarted;
    public float hideTimer;
    public float hideDuration = 2f;
    public bool partsHidden;
    public float hitTimer;

    // Live blood decals at most: a fourth hit fades the oldest.
    const int kMaxLiveDecals = 3;

    // The first death ran (health reached 0); a second blow before the dead frames must not run it
    // again, which would pay the kill and tell the spawner twice.
    bool m_FirstDeathDone;

    static bool IsLoopingAnimation(string name)
    {
        return name == GameTexts.WalkStateA || name == GameTexts.WalkStateB || name == GameTexts.ActorAttackAnimation;
    }

    void Start()
    {
        Animation anim = ActorAnimation();
        AnimationState special = anim ? anim[GameTexts.ActorSpecialAnimation] : null;
        if (special)
            special.speed = 1.5f;
        Renderer body = ModelRenderer();
        if (body)
            originalMaterial = body.sharedMaterial;
        attackTimer = attackInterval;
        if (followerPrefab)
        {
            GameObject follower = Instantiate(followerPrefab, transform.position, followerPrefab.transform.rotation) as GameObject;
            StuckWatchdog watchdog = follower ? follower.GetComponent<StuckWatchdog>() : null;
            if (watchdog)
                watchdog.SetWatched(gameObject);
        }
        baseSpeed = speed;
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        capableDevice = prefs && prefs.IsCapableDevice();
    }

    void LateUpdate()
    {
        FaceTarget();
    }

    public virtual void FaceTarget()
    {
        if (dead || health <= 0f || !target)
            return;
        Vector3 toTarget = target.transform.position - transform.position;
        if (toTarget.sqrMagnitude > 0f)
            transform.forward = toTarget;
        attackTimer += Time.deltaTime;
    }

    public virtual void Update()
    {
        ProcessPendingHits();
        if (!this)
            return;
        float dt = Time.deltaTime;
        hideTimer += dt;
        if (hideTimer > hideDuration && partsHidden)
        {
            SetPartsEnabled(true);
            partsHidden = false;
        }
        if (burnEffect)
        {
            burnTimer += dt;
            if (burnTimer > burnInterval)
            {
                TakeDamage(burnDamage, null, GameTexts.DamageBurn, -1);
                if (!this)
                    return;
                burnTimer = 0f;
            }
        }
        UpdateTint(dt);
        if (health > 0f)
            UpdateAlive(dt);
        else
            UpdateDead(dt);
    }

    void UpdateTint(float dt)
    {
        if (!slowed && flashing)
        {
            flashFrames++;
            if (flashFrames > flashLength)
            {
                SetTint(new Color(1f, 1f, 1f, alpha));
                flashing = false;
                flashFrames = 0;
            }
        }
        if (!slowed)
            return;
        slowTimer += dt;
        if (slowTimer <= slowDuration)
            return;
        Renderer body = ModelRenderer();
        if (body && originalMaterial)
            body.material = originalMaterial;
        if (chillEffect)
        {
            if (chillEffect.particleEmitter)
                Destroy(chillEffect.particleEmitter);
            Destroy(chillEffect);
        }
        SetTint(new Color(1f, 1f, 1f, alpha));
        slowed = false;
        speedFactor = 1f;
        SetWalkStateSpeed(1f);
    }

    void UpdateAlive(float dt)
    {
        if (deathDelayActive)
        {
            deathDelayTimer += dt;
            if (deathDelayTimer > deathDelay)
            {
                deathDelayTimer = 0f;
                SetHealth(0f, -1);
                if (!this)
                    return;
                deathDelayActive = false;
            }
        }
        Vector3 place = transform.position;
        Vector3 position = place;
        if (target)
        {
            Vector3 toTarget = target.transform.position - position;
            position += toTarget.normalized * (speed * speedFactor) * dt;
        }
        else
        {
            transform.rotation = Quaternion.identity;
        }
        // A stopped enemy (one attacking, or slowed to nothing) keeps its place: setting the same
        // place again would tell its whole figure and body of a move that is none.
        Vector3 next = new Vector3(position.x, 1f, position.z);
        if (!SamePlace(next, place))
            transform.position = next;
        if (contactObject && health > 0f)
            TryAttack(contactObject);
    }

    // The same bits, not the nearly-equal of Vector3's ==: a slow enemy's small steps still move it.
    static bool SamePlace(Vector3 a, Vector3 b)
    {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
    }

    // The scripts' class library has no bit view of a float; a float widens to a double exactly,
    // and, NaNs aside, only equal bits widen to equal bits.
    static bool SameBits(float a, float b)
    {
        return System.BitConverter.DoubleToInt64Bits(a) == System.BitConverter.DoubleToInt64Bits(b);
    }

    void UpdateDead(float dt)
    {
        if (!dead)
        {
            WaveSpawner spawner = LevelSpawner();
            if (spawner)
                spawner.RegisterEnemy(gameObject);
            if (!this)
                return;
        }
        deathTimer += dt;
        if (spawnRemains && deathTimer > remainsDelay && !remains && remainsPrefab)
            PlaceRemains();
        if (remains)
        {
            remainsTimer += dt;
            Transform grown = remains.transform;
            if (grown.localScale.x < remainsMaxScale && remainsTimer >= remainsGrowDelay)
            {
                remainsTimer = remainsGrowDelay;
                grown.localScale += new Vector3(dt, dt, dt);
                StartFade();
                if (!this)
                    return;
            }
        }
        if (!dead)
        {
            SetDead(true);
            if (!string.IsNullOrEmpty(deathAnimation))
                PlayAnimation(deathAnimation);
            GameObject powerUps = GameObject.FindWithTag(GameTags.PowerUpTag);
            PowerUpManager manager = powerUps ? powerUps.GetComponent<PowerUpManager>() : null;
            if (manager)
            {
                Vector3 at = transform.position;
                manager.TrySpawnPickup(new Vector3(at.x, 5.5f, at.z));
                if (!this)
                    return;
            }
        }
        if (fading)
        {
            alpha -= 0.2f * dt;
            if (model)
                FadeAllDecals();
            if (alpha < 0f)
                DestroyActor();
        }
    }

    void PlaceRemains()
    {
        if (ragdoll)
        {
            Transform ragdollBody = RagdollBodyOf(ragdoll);
            if (ragdollBody)
                bodyTransform = ragdollBody;
        }
        Vector3 at = bodyTransform ? bodyTransform.position : transform.position;
        remains = Instantiate(remainsPrefab, new Vector3(at.x, remainsHeight, at.z), Quaternion.identity) as GameObject;
        if (!remains)
            return;
        remains.transform.localScale = Vector3.zero;
        remains.transform.Rotate(Vector3.up, Random.Range(0, 300));
    }

    static Transform RagdollBodyOf(GameObject ragdollObject)
    {
        RagdollBody marker = ragdollObject.transform.GetComponentInChildren<RagdollBody>();
        if (!marker)
            return null;
        return marker.body ? marker.body : marker.transform;
    }

    public void Activate()
    {
        SetTarget(GameObject.FindWithTag(GameTags.PlayerTag), true);
        PlayAnimation(GameTexts.WalkStateA);
        OnAnimationSound(GameTexts.GrowlEvent);
    }

    public void SetTarget(GameObject t, bool tellMover)
    {
        if (!target && audio)
            audio.Play();
        target = t;
        if (!tellMover)
            return;
        WaypointNavigator mover = GetComponent<WaypointNavigator>();
        if (mover)
            mover.Target = t;
    }

    public GameObject GetTarget() { return target; }
    public bool IsDead() { return dead; }
    public int GetActorKind() { return actorKind; }
    public string GetDeathAnimation() { return deathAnimation; }
    public bool IsSpecialAnimationStarted() { return specialAnimationStarted; }
    public void SetBlocker(GameObject value) { blocker = value; }
    public void SetContactObject(GameObject value) { contactObject = value; }

    public void SetDead(bool value)
    {
        dead = value;
        if (value)
            health = 0f;
    }

    public void SetPosition(Vector3 position)
    {
        if (this)
            transform.position = position;
    }

    public void ResetSpeed() { speed = baseSpeed; }

    public void SetWalkSpeed(float v)
    {
        SetWalkStateSpeed(Mathf.Min(v * 0.1f * 1.5f, 1.5f));
    }

    void SetWalkStateSpeed(float value)
    {
        Animation anim = ActorAnimation();
        if (!anim)
            return;
        AnimationState walk = anim[GameTexts.WalkStateA];
        if (walk)
            walk.speed = value;
        AnimationState fast = anim[GameTexts.WalkStateB];
        if (fast)
            fast.speed = value;
    }

    public void PlayAnimation(string name)
    {
        if (IsLoopingAnimation(name) && name == currentAnimation)
            return;
        currentAnimation = name;
        if (name == GameTexts.ActorSpecialAnimation)
            specialAnimationStarted = true;
        Animation anim = ActorAnimation();
        if (anim && anim[name])
            anim.CrossFade(name);
    }

    public void QueueAnimation(string name)
    {
        Animation anim = ActorAnimation();
        if (anim && anim[name])
            anim.CrossFadeQueued(name, 0.3f, QueueMode.PlayNow);
    }

    public void OnAnimationSound(string eventName)
    {
        if (eventName == GameTexts.GrowlEvent && audio)
            audio.Play();
    }

    public void HideParts()
    {
        SetPartsEnabled(false);
        hideTimer = 0f;
        partsHidden = true;
    }

    void SetPartsEnabled(bool on)
    {
        if (partRendererA)
            partRendererA.enabled = on;
        if (partRendererB)
            partRendererB.enabled = on;
    }

    public void QueueHit(float damage, GameObject source, string kind, float delayHundredths, bool scored)
    {
        QueueHit(damage, source, kind, delayHundredths, scored, true);
    }

    public void QueueHit(float damage, GameObject source, string kind, float delayHundredths, bool scored, bool landsShot)
    {
        QueuedHit hit = new QueuedHit();
        hit.creditPlayer = scored;
        hit.Init(damage, source, kind, delayHundredths * 0.01f);
        pendingHits.Add(hit);
        if (!landsShot)
            hitsLandingNoShot.Add(hit);
    }

    public void ProcessPendingHits()
    {
        if (pendingHits.Count == 0 || health <= 0f || dead)
            return;
        hitTimer += Time.deltaTime;
        QueuedHit hit = (QueuedHit)pendingHits[0];
        if (hitTimer <= hit.delay)
            return;
        pendingHits.RemoveAt(0);
        hitTimer = 0f;
        bool landsShot = !hitsLandingNoShot.Remove(hit);
        if (hit.creditPlayer)
        {
            GameController player = PlayerController();
            if (player)
                player.AddScore(scoreValue);
            noScore = false;
            GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
            LevelState level = manager ? manager.GetComponent<LevelState>() : null;
            if (level && landsShot)
                level.AddHitLanded();
            if (!this)
                return;
        }
        else
        {
            noScore = true;
        }
        TakeDamage(hit.damage, hit.projectileObject, hit.damageKind, hit.projectileKind);
    }

    public void TakeDamage(float amount, GameObject source, string kind, int code)
    {
        health -= amount;
        lastAttacker = source;
        ApplyDamageKind(kind);
        PlaceHitMarks();
        GameObject powerUps = GameObject.FindWithTag(GameTags.PowerUpTag);
        PowerUpManager manager = powerUps ? powerUps.GetComponent<PowerUpManager>() : null;
        if (manager && manager.boostActive)
            health = 0f;
        SetHealth(health, code);
    }

    void ApplyDamageKind(string kind)
    {
        if (kind == GameTexts.DamagePlain && !chillEffect)
        {
            Flash(new Color(1f, 0f, 0f, alpha));
            if (capableDevice)
                PlaySound(hurtSoundObject);
        }
        else if (kind == GameTexts.DamagePlainQuiet && !chillEffect)
        {
            Flash(new Color(1f, 0f, 0f, alpha));
        }
        else if (kind == GameTexts.DamageGreen)
        {
            Flash(new Color(0f, 1f, 0f, alpha));
            flashLength = 400;
        }
        else if (kind == GameTexts.DamageGreenShort)
        {
            Flash(new Color(0f, 1f, 0f, alpha));
            flashLength = 100;
        }
        else if (kind == GameTexts.DamageBurn)
        {
            Flash(new Color(0f, 0f, 0f, alpha));
            flashLength = 400;
            if (!burnEffect && burnEffectPrefab)
                burnEffect = AttachEffect(burnEffectPrefab, BodyPosition(3f));
        }
        else if (kind == GameTexts.DamageChill)
        {
            SetTint(new Color(0.29f, 0.67f, 1f, alpha));
            slowed = true;
            speedFactor = 0.2f;
            slowTimer = 0f;
            SetWalkStateSpeed(0.2f);
            Renderer body = ModelRenderer();
            if (body && chilledMaterial)
                body.material = chilledMaterial;
            if (!chillEffect && chillEffectPrefab)
                chillEffect = AttachEffect(chillEffectPrefab, transform.position);
            PlaySound(chillSoundObject);
        }
    }

    void Flash(Color color)
    {
        SetTint(color);
        flashing = true;
    }

    // The model keeps its own material while in that material's colour, shared with the rest of the
    // crowd, which is then drawn in a few batches instead of a draw for every enemy; another colour
    // goes on the one copy of it this enemy keeps for tints. A material swapped in (chilled,
    // impaled, burnt) is tinted on a copy of its own, as any renderer's material is.
    void SetTint(Color color)
    {
        Renderer body = ModelRenderer();
        if (!body)
            return;
        Material shown = body.sharedMaterial;
        if (originalMaterial && (shown == originalMaterial || (tintCopy && shown == tintCopy)))
        {
            if (originalMaterial.color == color)
            {
                body.sharedMaterial = originalMaterial;
                return;
            }
            if (!tintCopy)
                tintCopy = new Material(originalMaterial);
            tintCopy.color = color;
            body.sharedMaterial = tintCopy;
            return;
        }
        if (body.material)
            body.material.color = color;
    }

    void OnDestroy()
    {
        if (tintCopy)
            Destroy(tintCopy);
    }

    // The body's x and z at the given height.
    Vector3 BodyPosition(float height)
    {
        Vector3 at = bodyTransform ? bodyTransform.position : transform.position;
        return new Vector3(at.x, height, at.z);
    }

    GameObject AttachEffect(GameObject prefab, Vector3 position)
    {
        GameObject effect = Instantiate(prefab, position, Quaternion.identity) as GameObject;
        if (effect && bodyTransform)
            effect.transform.parent = bodyTransform;
        return effect;
    }

    void PlaceHitMarks()
    {
        if (!hitEffectPrefab || !target)
            return;
        Vector3 position = transform.position;
        Vector3 p = position + (target.transform.position - position).normalized * 2.5f;
        Instantiate(hitEffectPrefab, new Vector3(p.x, 7.5f, p.z), Quaternion.identity);
        // Decals destroyed from outside leave the list first, so they never hold a live one back.
        while (bloodDecals.Count > 0 && !(bloodDecals[0] as GameObject))
            bloodDecals.RemoveAt(0);
        if (bloodDecals.Count >= kMaxLiveDecals)
        {
            FadeDecal(bloodDecals[0] as GameObject);
            bloodDecals.RemoveAt(0);
        }
        if (!bloodDecalPrefab)
            return;
        float a = Random.Range(0f, 2f);
        float b = Random.Range(0f, 2f);
        if (Random.Range(0, 2) == 1)
            a = -a;
        if (Random.Range(0, 2) == 1)
            b = -b;
        GameObject decal = Instantiate(bloodDecalPrefab, new Vector3(p.x + a, 0.3f, p.z + b), bloodDecalPrefab.transform.rotation) as GameObject;
        if (!decal)
            return;
        decal.transform.Rotate(Vector3.forward, Random.Range(0, 300));
        float grow = Random.Range(0.1f, 1.7f);
        decal.transform.localScale += new Vector3(grow, grow, grow);
        bloodDecals.Add(decal);
    }

    static void FadeDecal(GameObject decal)
    {
        FadeOutDestroy fade = decal ? decal.GetComponent<FadeOutDestroy>() : null;
        if (fade)
            fade.StartFade();
    }

    void FadeAllDecals()
    {
        foreach (object entry in bloodDecals)
            FadeDecal(entry as GameObject);
        bloodDecals.Clear();
    }

    public void TryAttack(GameObject other)
    {
        if (blocker || !target || attackTimer <= attackInterval)
            return;
        if (other && other.CompareTag(GameTags.PlayerTag))
        {
            GameController player = other.GetComponent<GameController>();
            if (player)
            {
                player.TakeDamage(attackDamage);
                if (!this)
                    return;
                AudioSource sound = attackSoundObject ? attackSoundObject.audio : null;
                if (sound && player && !player.dead && sound.clip)
                    sound.PlayOneShot(sound.clip);
            }
        }
        else if (other && other.CompareTag(GameTags.BarricadeTag))
        {
            Barricade barricade = other.GetComponent<Barricade>();
            if (barricade)
                barricade.TakeDamage(attackDamage);
            if (!this)
                return;
            WaypointNavigator mover = GetComponent<WaypointNavigator>();
            if (mover)
                mover.AwayTimer = 0f;
        }
        attackTimer = 0f;
    }

    // The player died: the actor stops chasing.
    public void OnPlayerDied()
    {
        SetTarget(null, true);
    }

    // Whatever touches the actor's body is attacked each frame while the contact lasts.
    void OnCollisionEnter(Collision collision)
    {
        GameObject other = collision.gameObject;
        if (other && (other.CompareTag(GameTags.PlayerTag) || other.CompareTag(GameTags.BarricadeTag)))
            contactObject = other;
    }

    void OnCollisionExit(Collision collision)
    {
        if (collision.gameObject == contactObject)
            contactObject = null;
    }

    // ---- Death and remains ----

    // The weapon kind of the last attacker's weapon behaviour, or the given code when it has none.
    // A trap's kind also marks the blow as unscored when asked.
    int WeaponCode(int code, bool trapUnscored)
    {
        if (!lastAttacker)
            return code;
        ProjectileBase shot = lastAttacker.GetComponent<ProjectileBase>();
        if (shot)
            return shot.kind;
        FuelWeapon fuel = lastAttacker.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.weaponType;
        PlacedTrap placed = lastAttacker.GetComponent<PlacedTrap>();
        if (placed)
            return placed.trapType;
        Trap trap = lastAttacker.GetComponent<Trap>();
        if (trap)
        {
            if (trapUnscored)
                noScore = true;
            return trap.kind;
        }
        return code;
    }

    public void SetHealth(float health, int code)
    {
        if (!this)
            return;
        this.health = health;
        if (health > 0f || dead || m_FirstDeathDone)
        {
            if (lastAttacker)
                SpecialDeath(WeaponCode(code, false));
            return;
        }
        m_FirstDeathDone = true;
        this.health = 0f;
        PlaySound(deathSoundObject);
        if (carriedObject)
            Destroy(carriedObject);
        WaveSpawner spawner = LevelSpawner();
        if (spawner)
            spawner.UntrackEnemy(gameObject);
        code = WeaponCode(code, true);
        FirstDeath(code);
        if (!this)
            return;
        if (!noScore)
        {
            GameController player = PlayerController();
            if (player)
                player.AddScoreStep();
        }
    }

    void SpecialDeath(int code)
    {
        if (code == 1000) Gib();
        else if (code == 1003) RagdollDeath();
        else if (code == 1002 || code == 1001) Impale();
        else if (code == 10) AltDeath();
        else if (burnEffect) BurnDeath();
        else if (code == 12) Gib();
    }

    void FirstDeath(int code)
    {
        if (code == 1000 || code == 3 || code == 12) Gib();
        else if (code == 1003) RagdollDeath();
        else if (code == 1002 || code == 1001) Impale();
        else if (code == 6 && PlayerWithin(14f))
        {
            if (Random.Range(0, 2) == 0)
                Gib();
            else
                RagdollDeath();
        }
        else if (code == 0 || code == 1 || code == 2 || code == 8)
        {
            if (Random.Range(0, 100) <= 25)
                RagdollDeath();
        }
        else if (code == 10) AltDeath();
        else if (code == 5) Impale();
        else if (code == 7) StuckWeapon();
        else if (code == 9) RagdollDeath();
        else if (burnEffect) BurnDeath();
    }

    bool PlayerWithin(float distance)
    {
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        return player && Vector3.Distance(player.transform.position, transform.position) < distance;
    }

    public void StartDeathDelay(float delay, bool spawnRemains)
    {
        deathDelay = delay;
        deathDelayActive = true;
        this.spawnRemains = spawnRemains;
        if (delay == 0f)
            fading = true;
    }

    public void StartFade()
    {
        fading = true;
        WaveSpawner spawner = LevelSpawner();
        if (spawner)
            spawner.UntrackEnemy(gameObject);
    }

    public void Remove()
    {
        dead = true;
        StartFade();
    }

    public void ClearDecalsAndRemove()
    {
        FadeAllDecals();
        StartFade();
        DestroyActor();
    }

    public void DestroyActor()
    {
        if (stuck)
            Destroy(stuck);
        if (impaleEffect)
        {
            if (impaleEffect.particleEmitter)
                Destroy(impaleEffect.particleEmitter);
            Destroy(impaleEffect);
        }
        if (ragdoll)
            Destroy(ragdoll);
        if (altDeath)
            Destroy(altDeath);
        Destroy(gameObject);
        if (rigidbody)
            Destroy(rigidbody);
        if (remains)
            Destroy(remains);
        Destroy(this);
    }

    public void Gib()
    {
        if (gibs || ragdoll || gibPrefabs == null || gibPrefabs.Length == 0)
            return;
        GameObject prefab = gibPrefabs[Random.Range(0, gibPrefabs.Length)];
        if (prefab)
            gibs = Instantiate(prefab, transform.position, transform.rotation) as GameObject;
        PlacedTrap trap = lastAttacker ? lastAttacker.GetComponent<PlacedTrap>() : null;
        if (gibs && trap && trap.trapType == 12)
            gibs.transform.LookAt(lastAttacker.transform);
        PlaySound(gibSoundObject);
        HideModel();
        StartDeathDelay(0f, false);
    }

    public void Impale()
    {
        if (!impaleEffectPrefab || impaleEffect)
            return;
        impaleEffect = AttachEffect(impaleEffectPrefab, BodyPosition(3f));
        remainsHeight = 0.3f;
        StartDeathDelay(0f, false);
        deathAnimation = GameTexts.ActorImpaledDeathAnimation;
        SwapModelMaterial(impaledMaterial);
    }

    public void BurnDeath()
    {
        if (!burnEffect)
            return;
        remainsHeight = 0.3f;
        StartDeathDelay(0f, false);
        deathAnimation = GameTexts.ActorImpaledDeathAnimation;
        SwapModelMaterial(burntMaterial);
    }

    public void RagdollDeath()
    {
        if (!ragdollPrefab || ragdoll || gibs)
            return;
        ragdoll = Instantiate(ragdollPrefab, transform.position, transform.rotation) as GameObject;
        Transform ragdollBody = ragdoll ? RagdollBodyOf(ragdoll) : null;
        if (ragdollBody)
            bodyTransform = ragdollBody;
        UseSecondDeathTimings();
        HideModel();
        StartDeathDelay(0f, true);
    }

    public void AltDeath()
    {
        if (!altDeathPrefab || ragdoll || gibs || impaleEffect)
            return;
        altDeath = Instantiate(altDeathPrefab, transform.position, transform.rotation) as GameObject;
        UseSecondDeathTimings();
        HideModel();
        StartDeathDelay(0f, false);
    }

    void UseSecondDeathTimings()
    {
        remainsDelay = 1f;
        remainsHeight = 1f;
        remainsGrowDelay = 1f;
    }

    void StuckWeapon()
    {
        if (!stuckPrefab || !stuckParent)
            return;
        stuck = Instantiate(stuckPrefab, stuckParent.position, transform.rotation) as GameObject;
        if (stuck)
        {
            stuck.transform.parent = stuckParent;
            if (stuck.transform.childCount > 0)
                stuck.transform.GetChild(0).rotation = transform.rotation;
        }
        PlaySound(stuckSoundObject);
        StartDeathDelay(0f, true);
        if (Random.Range(0, 2) == 0)
            deathAnimation = GameTexts.ActorPinnedDeathAnimation;
    }

    void HideModel()
    {
        Renderer body = ModelRenderer();
        if (body)
            body.enabled = false;
    }

    void SwapModelMaterial(Material material)
    {
        Renderer body = ModelRenderer();
        if (body && material)
            body.material = material;
    }

    static void PlaySound(GameObject soundObject)
    {
        RandomSoundPlayer player = soundObject ? soundObject.GetComponent<RandomSoundPlayer>() : null;
        if (player)
            player.PlayRandom();
    }

    Renderer ModelRenderer()
    {
        return model ? model.renderer : null;
    }

    Animation ActorAnimation()
    {
        return animatedObject ? animatedObject.animation : null;
    }

    static WaveSpawner LevelSpawner()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        return manager ? manager.GetComponent<WaveSpawner>() : null;
    }

    static GameController PlayerController()
    {
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        return player ? player.GetComponent<GameController>() : null;
    }
}
