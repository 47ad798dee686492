using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// The player behaviour: health and armour, cash, movement, the two weapon slots, the aim line and
// the HUD references that the sticks, weapons, pickups and spawners read before they act.
public class GameController : MonoBehaviour
{
    public GameObject orbiterObject;
    public GameObject auxObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public string sprintUpgradeKey = GameTexts.SprintUpgradeKey;
    public string armorUpgradeKey = GameTexts.ArmorUpgradeKey;
    public string cashUpgradeKey = GameTexts.CashUpgradeKey;
    public string powerUpgradeKey = GameTexts.PowerUpgradeKey;
    public string currentAnimation = "";
    public string baseAnimation = "";
    public ArrayList touchingObjects = new ArrayList();
    public AudioClip deathSound;
    public GameObject deathEffect;
    public GameObject glowObject;
    public GameObject managerObjectB;
    public GameObject cashDisplay;
    public GameObject displayA;
    public GameObject displayB;
    public GameObject healthDisplay;
    public GameObject armorDisplay;
    public GameObject displayC;
    public LineRenderer aimLine;
    public GameObject[] weaponPrefabs;
    public GameObject aimTarget;
    public GameObject weaponMount;
    public object displayText;
    public GameObject[] weaponSlots = new GameObject[2];
    public ArrayList effectsA = new ArrayList();
    public ArrayList effectsB = new ArrayList();
    public Texture hurtTexture;
    public GameObject linkedTrigger;
    public GameObject model;
    public GameObject skinRenderer;
    public Material highDetailMaterial;
    public Material mediumDetailMaterial;
    public Material lowDetailMaterial;
    public float health;
    public float maxHealth = 100.0f;
    public float armor;
    public float maxArmor = 50.0f;
    public float speedFactor = 0.01f;
    public float sprintSpeed = 20.0f;
    public float maxSpeed = 0.4f;
    public float baseMaxSpeed = 0.4f;
    public float moveSpeed = 0.1f;
    public int cash;
    public int startingCash = 300;
    public int startWeapon;
    public int cashPerKill = 10;
    public bool invulnerable;
    public bool speedBoost;
    public float powerValue = 15.0f;
    public float basePowerValue = 15.0f;
    public bool powerBoost;
    public bool hasSprint;
    public bool hasArmor;
    public float rigidbodyTimer;
    public Rect cashRect;
    public Rect statusRect;
    public int animationChild;
    public float allAnimationSpeed = 1.45f;
    public bool started;
    public bool leftStickActive;
    public bool rightStickActive;
    public float fireTimer;
    public float fireInterval = 0.5f;
    public int weaponAnimType;
    public bool weaponOneHanded = true;
    public Vector3 nudgeOffset = new Vector3(0.0001f, 0f, 0.0001f);
    public bool nudgeSign = true;
    public int killCounterA;
    public int killCounterB;
    public float glowMaxAlpha = 0.62f;
    public float glowMinAlpha = 0.15f;
    public float glowRate = 2.0f;
    public Color glowColor = new Color(1f, 1f, 1f, 0.62f);
    public Vector3 aimStart;
    public Vector3 aimEnd;
    public Vector3 aimDirection;
    public Vector3 lastAimDirection;
    public float aimRange = 100.0f;
    public float sprintTimer;
    public float sprintDelay = 1.5f;
    public bool sprinting;
    public Vector2 referenceScreenSize;
    public Vector2 guiScale;
    public bool dead;
    public int maxEffectsA = 3;
    public int maxEffectsB = 3;
    public Vector3 moveVector;
    public float hurtFlash;
    // HUD icon of each weapon kind, indexed like weaponPrefabs.
    public Texture[] weaponIcons;

    // Clips already reported missing (Animation instance and clip name), so a broken model logs
    // each once, not every frame.
    static readonly HashSet<string> s_MissingClips = new HashSet<string>();

    // ---- State accessors (18.180) ----

    public float Health
    {
        get { return health; }
        set { health = value; }
    }

    public float PowerValue
    {
        get { return powerValue; }
        set { powerValue = value; }
    }

    public bool LeftStickActive
    {
        get { return leftStickActive; }
        set { leftStickActive = value; }
    }

    public bool RightStickActive
    {
        get { return rightStickActive; }
        set { rightStickActive = value; }
    }

    public bool IsStarted
    {
        get { return started; }
    }

    public Vector3 MoveVector
    {
        get { return moveVector; }
        set { moveVector = value; }
    }

    public GameObject LinkedTrigger
    {
        get { return linkedTrigger; }
        set { linkedTrigger = value; }
    }

    public int Score
    {
        get { return cash; }
    }

    public bool IsDead
    {
        get { return dead; }
    }

    public float MoveSpeed
    {
        set { moveSpeed = value; }
    }

    public GameObject AimTarget
    {
        set { aimTarget = value; }
    }

    // ---- Power-ups, counters, glow, placed traps (18.180) ----

    public void SetSpeedBoost(bool on)
    {
        speedBoost = on;
        SetIndicator(GameTags.TurboIndicatorTag, on);
    }

    public void SetPowerBoost(bool on)
    {
        powerBoost = on;
        // The current value doubles, so two calls in a row quadruple it.
        powerValue = on ? powerValue * 2.0f : basePowerValue;
        SetIndicator(GameTags.InteractBoostIndicatorTag, on);
    }

    static void SetIndicator(string tag, bool on)
    {
        GameObject indicator = GameObject.FindWithTag(tag);
        if (indicator && indicator.renderer)
            indicator.renderer.enabled = on;
    }

    public void CountKillA()
    {
        killCounterA++;
        if (killCounterA >= 20)
            ReportAchievement(GameTexts.KillAchievementA);
    }

    public void CountKillB()
    {
        killCounterB++;
        if (killCounterB >= 20)
            ReportAchievement(GameTexts.KillAchievementB);
    }

    static void ReportAchievement(int id)
    {
        GameObject store = GameObject.FindWithTag(GameTags.AchievementStoreTag);
        AchievementRecorder recorder = store ? store.GetComponent<AchievementRecorder>() : null;
        if (recorder)
            recorder.UnlockAchievement(id);
    }

    public void UpdateGlow(bool on)
    {
        float alpha = glowColor.a + glowRate * Time.deltaTime;
        if (alpha > glowMaxAlpha)
            alpha = glowMaxAlpha;
        if (!on)
            alpha = glowMinAlpha;
        glowColor.a = alpha;
        if (glowObject && glowObject.renderer)
            glowObject.renderer.material.SetColor(GameTexts.GlowColorProperty, glowColor);
    }

    public void AddEffectA(GameObject effect) { AddEffect(effectsA, maxEffectsA, effect); }
    public void RemoveEffectA(GameObject effect) { RemoveEffect(effectsA, effect); }
    public void AddEffectB(GameObject effect) { AddEffect(effectsB, maxEffectsB, effect); }
    public void RemoveEffectB(GameObject effect) { RemoveEffect(effectsB, effect); }

    // Appends the trap and retires every older one beyond the cap; a retired trap removes itself later.
    static void AddEffect(ArrayList list, int cap, GameObject effect)
    {
        list.Add(effect);
        for (int k = 0; cap + k < list.Count; k++)
        {
            GameObject old = list[k] as GameObject;
            if (!old)
                continue;
            PlacedTrap trap = old.GetComponent<PlacedTrap>();
            if (trap)
                trap.Retire();
        }
    }

    static void RemoveEffect(ArrayList list, GameObject effect)
    {
        for (int i = 0; i < list.Count; i++)
        {
            GameObject entry = list[i] as GameObject;
            if (entry && entry == effect)
            {
                list.RemoveAt(i);
                return;
            }
        }
    }

    // ---- Weapon kinds, detail level, distant point (18.180) ----

    public int GetWeaponKind() { return WeaponKindOf(weaponSlots[0]); }
    public int GetSecondWeaponKind() { return WeaponKindOf(weaponSlots[1]); }

    static int WeaponKindOf(GameObject weapon)
    {
        if (!weapon)
            return 0;
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
            return gun.weaponType;
        FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.weaponType;
        TrapLauncher launcher = weapon.GetComponent<TrapLauncher>();
        if (launcher)
            return launcher.GetTrapKind();
        return 0;
    }

    public void ApplyDetailLevel()
    {
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (prefs && skinRenderer && skinRenderer.renderer)
        {
            string level = prefs.detailLevel;
            if (level == GameTexts.SkinA)
            {
                if (lowDetailMaterial)
                    skinRenderer.renderer.material = lowDetailMaterial;
            }
            else if (level == GameTexts.SkinB)
            {
                if (mediumDetailMaterial)
                    skinRenderer.renderer.material = mediumDetailMaterial;
            }
            else if (level == GameTexts.SkinC)
            {
                if (highDetailMaterial)
                    skinRenderer.renderer.material = highDetailMaterial;
            }
        }
        Animation modelAnimation = ModelAnimation();
        if (modelAnimation)
            foreach (AnimationState state in modelAnimation)
                state.speed = allAnimationSpeed;
    }

    public GameObject GetDistantPoint()
    {
        if (!linkedTrigger)
            return null;
        SpawnZone zone = linkedTrigger.GetComponent<SpawnZone>();
        return zone ? zone.FindDistantPoint(gameObject) : null;
    }

    // ---- Start-up, vitals, damage, death, bars, score and contacts (19.101) ----

    void Awake()
    {
        ApplyDetailLevel();
    }

    void Start()
    {
        started = true;
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);

        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (prefs)
        {
            if (prefs.IsItemOwned(sprintUpgradeKey))
                hasSprint = true;
            if (prefs.IsItemOwned(armorUpgradeKey))
                hasArmor = true;
            if (prefs.IsItemOwned(cashUpgradeKey))
                cash = startingCash;
            if (prefs.IsItemOwned(powerUpgradeKey))
            {
                powerValue = powerValue * 2.5f;
                basePowerValue = powerValue;
            }
        }

        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        managerObjectB = GameObject.FindWithTag(GameTags.ManagerTag);
        cashDisplay = GameObject.FindWithTag(GameTags.ScoreLabelTag);
        UpdateScoreLabel();
        displayB = GameObject.FindWithTag(GameTags.PrimaryIconTag);
        displayC = GameObject.FindWithTag(GameTags.SecondaryIconTag);
        healthDisplay = GameObject.FindWithTag(GameTags.HealthBarTag);
        displayA = GameObject.FindWithTag(GameTags.AmmoLabelTag);
        armorDisplay = GameObject.FindWithTag(GameTags.ArmorBarTag);

        if (!hasArmor)
            SetArmorEnabled(false);
        health = maxHealth;
        armor = maxArmor;
        UpdateHealthBar();
        UpdateArmorBar();

        EquipWeapon(startWeapon);

        // On a handheld the desktop controls have nothing to drive.
        PlatformScreenInfo platform = managerObject ? managerObject.GetComponent<PlatformScreenInfo>() : null;
        if (platform && platform.IsHandheldPlatform())
        {
            DesktopControls desktop = GetComponent<DesktopControls>();
            if (desktop)
                Destroy(desktop);
        }
        if (platform)
            referenceScreenSize = platform.referenceResolution;

        aimLine = GetComponent<LineRenderer>();
        Transform mount = MountTransform();
        aimStart = mount.position;
        aimEnd = mount.position + transform.forward * aimRange;
        baseMaxSpeed = maxSpeed;
    }

    void OnGUI()
    {
        if (hurtFlash <= 0f || !hurtTexture)
            return;
        Color tint = GUI.tintColor;
        tint.a = hurtFlash;
        GUI.tintColor = tint;
        GUI.PaintTexture(new Rect(0f, 0f, Screen.width, Screen.height), hurtTexture);
    }

    void OnCollisionEnter(Collision collision)
    {
        GameObject other = collision.gameObject;
        if (!other || !other.CompareTag(GameTags.EnemyTag))
            return;
        ActorController actor = other.GetComponent<ActorController>();
        if (actor)
        {
            actor.PlayAnimation(GameTexts.ContactBeginAction);
            actor.SetTarget(gameObject, false);
            actor.attackTimer = 0f;
        }
        touchingObjects.Add(other);
    }

    void OnCollisionExit(Collision collision)
    {
        GameObject other = collision.gameObject;
        if (!other || !other.CompareTag(GameTags.EnemyTag))
            return;
        for (int i = 0; i < touchingObjects.Count; i++)
        {
            GameObject entry = touchingObjects[i] as GameObject;
            if (!entry || entry != other)
                continue;
            ActorController actor = other.GetComponent<ActorController>();
            if (actor)
            {
                actor.PlayAnimation(GameTexts.ContactEndAction);
                actor.attackTimer = actor.attackInterval;
                actor.SetTarget(null, false);
            }
            touchingObjects.RemoveAt(i);
            return;
        }
    }

    public void TakeDamage(float amount)
    {
        if (dead)
            return;
        if (!invulnerable)
        {
            if (hasArmor && armor > 0f)
            {
                armor -= amount;
                // Armour below zero passes the overflow on; it stays negative until refilled.
                if (armor < 0f)
                    health -= Mathf.Abs(armor);
            }
            else
            {
                health -= amount;
            }
            UpdateHealthBar();
            UpdateArmorBar();
        }
        hurtFlash = 0.35f;
        if (health < 0f)
        {
            health = 0f;
            PlayAnimation(GameTexts.DeathClip, true);
            UpdateHealthBar();
            AudioSource source = audio;
            if (deathSound && deathEffect && source)
            {
                source.PlayOneShot(deathSound);
                Instantiate(deathEffect, transform.position, transform.rotation);
            }
        }
    }

    public void SetDead(bool dead)
    {
        this.dead = dead;
        if (aimLine)
            aimLine.enabled = false;
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        if (spawner)
            spawner.PlayerDied();
    }

    public void ResetVitals()
    {
        health = maxHealth;
        armor = maxArmor;
        dead = false;
    }

    public void SetArmorEnabled(bool on)
    {
        hasArmor = on;
        if (!armorDisplay)
            return;
        if (armorDisplay.renderer)
            armorDisplay.renderer.enabled = on;
        Transform bar = armorDisplay.transform;
        for (int i = 0; i < 2 && i < bar.childCount; i++)
        {
            Renderer child = bar.GetChild(i).renderer;
            if (child)
                child.enabled = on;
        }
    }

    public void RefillArmor()
    {
        armor = maxArmor;
        UpdateArmorBar();
    }

    public void UpdateHealthBar()
    {
        ResizeBar(healthDisplay, health * (10f / maxHealth), 0.75f);
    }

    public void UpdateArmorBar()
    {
        if (hasArmor)
            ResizeBar(armorDisplay, armor * (10f / maxArmor), 0.25f);
    }

    // A bar never gets a negative width: armour may stay below zero until it is refilled.
    static void ResizeBar(GameObject bar, float width, float height)
    {
        SpriteRoot sprite = bar ? (SpriteRoot)bar.GetComponent(typeof(SpriteRoot)) : null;
        if (sprite)
            sprite.Resize(Mathf.Max(width, 0f), height);
    }

    public void UpdateScoreLabel()
    {
        SpriteText label = cashDisplay ? cashDisplay.GetComponent<SpriteText>() : null;
        if (label)
            label.Text = GameTexts.ScorePrefix + MoneyLabel.Text(cash);
    }

    public void AddScoreStep() { AddScore(cashPerKill); }

    public void AddScore(int n)
    {
        cash += n;
        ScalePulse pulse = cashDisplay ? cashDisplay.GetComponent<ScalePulse>() : null;
        if (pulse)
            pulse.SetPulsing(true, true);
        UpdateScoreLabel();
    }

    public void SpendScore(int n)
    {
        cash -= n;
        UpdateScoreLabel();
    }

    // ---- Movement, actions and animation (19.102) ----

    void Update()
    {
        float dt = Time.deltaTime;
        fireTimer += dt;
        Rigidbody body = rigidbody;
        if (body)
            body.velocity = Vector3.zero;
        Orbiter orbiter = orbiterObject ? orbiterObject.GetComponent<Orbiter>() : null;
        if (orbiter)
            orbiter.Follow(transform.position);
        if (!this)
            return;

        Vector3 position = transform.position + moveVector.normalized * moveSpeed * dt;
        position.y = 1.0f;
        transform.position = position;
        Quaternion r = transform.rotation;
        transform.rotation = new Quaternion(0f, r.y, 0f, r.w);

        if (health <= 0f && !dead)
            SetDead(true);
        if (dead)
        {
            transform.rotation = new Quaternion(0f, 1f, 0f, 1f);
            // The hurt overlay still fades: drawn over everything, it would tint the results panel.
            FadeHurtFlash(dt);
            return;
        }

        UpdateSprint(dt);

        if (health < maxHealth)
        {
            health = Mathf.Min(health + 1.0f * dt, maxHealth);
            UpdateHealthBar();
        }
        FadeHurtFlash(dt);

        UpdateAimLine();
    }

    void FadeHurtFlash(float dt)
    {
        if (hurtFlash > 0f)
            hurtFlash = Mathf.Max(hurtFlash - 0.5f * dt, 0f);
    }

    void UpdateSprint(float dt)
    {
        if (baseAnimation == GameTexts.RunForwardAction)
        {
            if (!hasSprint && !speedBoost)
                return;
            sprintTimer += dt;
            if (sprintTimer <= sprintDelay || sprinting)
                return;
            bool turbo = hasSprint && speedBoost;
            SetSprintStateSpeed(turbo ? 2.125f : 1.95f);
            maxSpeed = turbo ? sprintSpeed + 3.5f : sprintSpeed;
            sprinting = true;
        }
        else if (sprinting || speedBoost)
        {
            SetSprintStateSpeed(allAnimationSpeed);
            maxSpeed = baseMaxSpeed;
            sprinting = false;
            sprintTimer = 0f;
        }
    }

    void SetSprintStateSpeed(float speed)
    {
        Animation legs = model ? model.animation : null;
        if (!legs)
            return;
        foreach (string name in new[] { GameTexts.SprintStateA, GameTexts.SprintStateB })
        {
            AnimationState state = FindClip(legs, name);
            if (state != null)
                state.speed = speed;
        }
    }

    void UpdateAimLine()
    {
        if (!aimLine || !weaponSlots[0] || !weaponSlots[0].GetComponent<PlayerGun>())
            return;
        Transform mount = MountTransform();
        aimEnd = mount.position + transform.forward * aimRange;
        Transform weapon = weaponSlots[0].transform;
        if (weapon.childCount > 0)
            aimStart = weapon.GetChild(0).position;
        aimLine.SetPosition(0, aimStart);
        aimLine.SetPosition(1, aimEnd);
    }

    // Keeps the physics engine reporting contacts for a player standing still.
    void FixedUpdate()
    {
        if (nudgeSign)
        {
            transform.position += nudgeOffset;
            nudgeSign = false;
        }
        else
        {
            transform.position -= nudgeOffset;
            nudgeSign = true;
        }
    }

    public void SetMoveInput(Vector3 stick)
    {
        moveSpeed = stick.magnitude * speedFactor;
        if (moveSpeed > maxSpeed)
            moveSpeed = maxSpeed;
    }

    public void PlayAction(string action)
    {
        GameObject primary = weaponSlots[0];
        if (!primary)
            return;
        baseAnimation = action;
        weaponAnimType = WeaponKindOf(primary);
        weaponOneHanded = IsWeaponEmpty(primary);

        string prefix = System.Array.IndexOf(GameTexts.ArmedWeaponKinds, weaponAnimType) >= 0 ? GameTexts.ArmedClipPrefix
                                                                                : GameTexts.PlainClipPrefix;
        if ((weaponAnimType == 12 || weaponAnimType == 13) && weaponOneHanded)
        {
            prefix = "";
            if (action == GameTexts.RunForwardAction)
                action = GameTexts.EmptyRunForwardAction;
            else if (action == GameTexts.RunBackwardAction)
                action = GameTexts.EmptyRunBackwardAction;
            baseAnimation = action;
        }

        string clip = null;
        if (action == GameTexts.StrafeLeftAction || action == GameTexts.StrafeRightAction || action == GameTexts.IdleAction)
            clip = prefix + action;
        else if (action == GameTexts.RunForwardAction)
            clip = prefix + GameTexts.RunForwardClipSuffix;
        else if (action == GameTexts.RunBackwardAction)
            clip = prefix + GameTexts.RunBackwardClipSuffix;
        else if (action == GameTexts.EmptyRunForwardAction)
            clip = GameTexts.EmptyRunForwardAction;
        else if (action == GameTexts.EmptyRunBackwardAction)
            clip = GameTexts.RunBackwardAction;
        if (clip != null)
            PlayAnimation(clip, true);
    }

    public void PlayAnimation(string clip, bool crossFade)
    {
        if (currentAnimation == GameTexts.DeathClip || currentAnimation == clip)
            return;
        currentAnimation = clip;
        Animation modelAnimation = ModelAnimation();
        if (!modelAnimation || FindClip(modelAnimation, clip) == null)
            return;
        if (crossFade)
            modelAnimation.CrossFade(clip);
        else
            modelAnimation.Play(clip);
    }

    // The Animation on the model child at animationChild, or null.
    Animation ModelAnimation()
    {
        Transform self = transform;
        if (animationChild < 0 || animationChild >= self.childCount)
            return null;
        return self.GetChild(animationChild).animation;
    }

    // The named state of the Animation; a missing one is logged once per clip name.
    AnimationState FindClip(Animation holder, string clip)
    {
        AnimationState state = holder[clip];
        if (state == null && s_MissingClips.Add(holder.GetInstanceID() + "/" + clip))
        {
            Debug.LogError("GameController: the Animation of " + holder.gameObject.name + " (player " + name +
                           ") has no clip \"" + clip + "\"");
        }
        return state;
    }

    public void MoveTo(Vector3 position)
    {
        if (this)
            transform.position = position;
    }

    public void RotateTo(Quaternion rotation)
    {
        if (this)
            transform.rotation = rotation;
    }

    // ---- The two weapon slots (19.103) ----

    Transform MountTransform()
    {
        return weaponMount ? weaponMount.transform : transform;
    }

    // True when the kind indexes both weaponPrefabs (with a prefab) and weaponIcons; logs one error
    // naming the kind and the player otherwise.
    bool IsKnownWeaponKind(int kind)
    {
        int prefabs = weaponPrefabs != null ? weaponPrefabs.Length : 0;
        int icons = weaponIcons != null ? weaponIcons.Length : 0;
        if (kind >= 0 && kind < prefabs && kind < icons && weaponPrefabs[kind])
            return true;
        Debug.LogError("GameController: weapon kind " + kind + " of player " + name + " has no prefab and icon (" +
                       prefabs + " weapon prefabs, " + icons + " weapon icons); nothing is equipped");
        return false;
    }

    void CreateWeapon(int slot, int kind)
    {
        GameObject prefab = weaponPrefabs[kind];
        Transform mount = MountTransform();
        GameObject clone = Instantiate(prefab, mount.position, prefab.transform.rotation) as GameObject;
        weaponSlots[slot] = clone;
        if (!clone)
            return;
        mount.rotation = Quaternion.identity;
        clone.transform.rotation = prefab.transform.rotation;
        clone.transform.parent = mount;
        bool inHand = slot == 0;
        PlayerGun gun = clone.GetComponent<PlayerGun>();
        FuelWeapon fuel = clone.GetComponent<FuelWeapon>();
        TrapLauncher launcher = clone.GetComponent<TrapLauncher>();
        if (gun)
        {
            gun.weaponType = kind;
            gun.active = inHand;
            gun.owner = gameObject;
        }
        else if (fuel)
        {
            fuel.weaponType = kind;
            fuel.active = inHand;
            fuel.owner = gameObject;
        }
        else if (launcher)
        {
            launcher.SetTrapKind(kind);
            launcher.SetFlag(inHand);
            launcher.SetPlayer(gameObject);
        }
    }

    void DestroyPrimary()
    {
        if (weaponSlots[0])
            Destroy(weaponSlots[0]);
        weaponSlots[0] = null;
    }

    public void EquipWeapon(int kind)
    {
        if (!IsKnownWeaponKind(kind))
            return;
        if (!weaponSlots[0])
        {
            CreateWeapon(0, kind);
            RefreshFireStickIcon(false, false);
            RefreshWeaponState();
        }
        else if (!weaponSlots[1])
        {
            if (WeaponKindOf(weaponSlots[0]) == kind)
            {
                DestroyPrimary();
                CreateWeapon(0, kind);
            }
            else
            {
                CreateWeapon(1, kind);
                SwapForEquip(true);
            }
            RefreshWeaponState();
        }
        else
        {
            if (IsWeaponEmpty(weaponSlots[1]) && WeaponKindOf(weaponSlots[1]) == kind)
                SwapForEquip(false);
            DestroyPrimary();
            CreateWeapon(0, kind);
            RefreshFireStickIcon(false, false);
            RefreshWeaponState();
        }
    }

    // A swap asked for by equipping happens even while the menu, the pause or death blocks swaps:
    // otherwise the new weapon would stay behind the hand, or the real primary would be destroyed.
    void SwapForEquip(bool activateWeapon)
    {
        if (IsSwapBlocked())
            ExchangeSlots(activateWeapon, false);
        else
            SwapWeapons(activateWeapon, false);
    }

    bool IsSwapBlocked()
    {
        if (dead)
            return true;
        IntermissionScreen menu = managerObjectB ? managerObjectB.GetComponent<IntermissionScreen>() : null;
        if (menu && menu.showing)
            return true;
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        return pause && pause.isPaused;
    }

    public void SwapWeapons(bool activateWeapon, bool fireStickFlag)
    {
        if (IsSwapBlocked())
            return;
        ExchangeSlots(activateWeapon, fireStickFlag);
    }

    void ExchangeSlots(bool activateWeapon, bool fireStickFlag)
    {
        fireTimer = 0f;
        LevelState level = managerObject ? managerObject.GetComponent<LevelState>() : null;
        if (level)
            level.fireReleased = false;
        if (weaponSlots[1])
        {
            GameObject newPrimary = weaponSlots[1];
            weaponSlots[1] = weaponSlots[0];
            weaponSlots[0] = newPrimary;
            newPrimary.transform.position = MountTransform().position;
            SetWeaponActive(newPrimary, true);
            if (activateWeapon)
                EquipOperation(newPrimary);
            if (weaponSlots[1])
            {
                weaponSlots[1].transform.position = GameTexts.ParkedWeaponPosition;
                SetWeaponActive(weaponSlots[1], false);
            }
            PlayAction(baseAnimation);
            RefreshFireStickIcon(false, fireStickFlag);
        }
        UpdateAimLineVisibility();
        UpdateWeaponHud();
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        UseButton use = manager ? manager.GetComponent<UseButton>() : null;
        if (use)
            use.RefreshPrompt();
    }

    static void SetWeaponActive(GameObject weapon, bool on)
    {
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
        {
            gun.active = on;
            return;
        }
        FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
        if (fuel)
        {
            fuel.active = on;
            return;
        }
        TrapLauncher launcher = weapon.GetComponent<TrapLauncher>();
        if (launcher)
            launcher.SetFlag(on);
    }

    static void EquipOperation(GameObject weapon)
    {
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
        {
            gun.ApplyPositionOffset();
            return;
        }
        FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
        if (fuel)
        {
            fuel.ApplyPositionOffset();
            return;
        }
        TrapLauncher launcher = weapon.GetComponent<TrapLauncher>();
        if (launcher)
            launcher.Equip();
    }

    static bool IsWeaponEmpty(GameObject weapon)
    {
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
            return gun.outOfAmmo;
        FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.empty;
        TrapLauncher launcher = weapon.GetComponent<TrapLauncher>();
        return launcher && launcher.IsExhausted();
    }

    void UpdateAimLineVisibility()
    {
        if (!aimLine)
            return;
        PlayerGun gun = weaponSlots[0] ? weaponSlots[0].GetComponent<PlayerGun>() : null;
        aimLine.enabled = gun && gun.laserSight;
    }

    public void ReequipWeapons()
    {
        if (weaponSlots[0])
            EquipWeapon(WeaponKindOf(weaponSlots[0]));
        if (weaponSlots[1])
        {
            SwapWeapons(true, false);
            EquipWeapon(WeaponKindOf(weaponSlots[0]));
            SwapWeapons(true, false);
        }
        if (weaponSlots[0] && weaponSlots[1] && WeaponKindOf(weaponSlots[0]) == 0)
            SwapWeapons(true, false);
    }

    public void Fire(bool flag)
    {
        GameObject primary = weaponSlots[0];
        if (fireTimer < fireInterval || !primary)
            return;
        PlayerGun gun = primary.GetComponent<PlayerGun>();
        if (gun)
        {
            gun.Fire(gameObject, aimTarget);
            return;
        }
        FuelWeapon fuel = primary.GetComponent<FuelWeapon>();
        if (fuel)
        {
            fuel.Fire(gameObject);
            return;
        }
        TrapLauncher launcher = primary.GetComponent<TrapLauncher>();
        if (launcher)
            launcher.PlaceTrap(gameObject, 0);
    }

    public bool IsPrimaryWeaponFull()
    {
        GameObject primary = weaponSlots[0];
        if (!primary)
            return false;
        PlayerGun gun = primary.GetComponent<PlayerGun>();
        if (gun)
            return gun.IsFullyLoaded();
        FuelWeapon fuel = primary.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.IsFullyFuelled();
        TrapLauncher launcher = primary.GetComponent<TrapLauncher>();
        return launcher && launcher.IsFull();
    }

    public bool IsPrimaryWeaponEmpty()
    {
        return weaponSlots[0] && IsWeaponEmpty(weaponSlots[0]);
    }

    public bool IsSecondWeaponActive()
    {
        GameObject second = weaponSlots[1];
        if (!second)
            return false;
        PlayerGun gun = second.GetComponent<PlayerGun>();
        if (gun)
            return gun.active;
        FuelWeapon fuel = second.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.active;
        TrapLauncher launcher = second.GetComponent<TrapLauncher>();
        return launcher && launcher.GetFlag();
    }

    public void ReleasePrimary()
    {
        PlayerGun gun = weaponSlots[0] ? weaponSlots[0].GetComponent<PlayerGun>() : null;
        if (gun)
            gun.RequestReload();
    }

    public void RefreshWeaponState()
    {
        PlayAction(baseAnimation);
        UpdateAimLineVisibility();
        UpdateWeaponHud();
    }

    public void RefreshFireStickIcon(bool ignored, bool value)
    {
        GameObject stickObject = GameObject.FindWithTag(GameTags.RightStickTag);
        VirtualStickRight stick = stickObject ? stickObject.GetComponent<VirtualStickRight>() : null;
        if (stick)
            stick.RefreshVisibility(value);
    }

    public void UpdateWeaponHud()
    {
        GameObject primary = weaponSlots[0];
        GameObject second = weaponSlots[1];
        if (primary && displayB)
        {
            SetIcon(displayB, WeaponKindOf(primary));
            PlayerGun gun = primary.GetComponent<PlayerGun>();
            string count = CountText(primary);
            string shown = gun ? count + GameTexts.AmmoSeparator + gun.reserveAmmo.ToString() : count;
            SpriteText label = displayA ? displayA.GetComponent<SpriteText>() : null;
            if (label)
                label.Text = shown;
        }
        if (second && displayC)
        {
            SetIcon(displayC, WeaponKindOf(second));
            if (displayC.renderer)
                displayC.renderer.enabled = true;
        }
        else if (displayC && displayC.renderer)
        {
            displayC.renderer.enabled = false;
        }
    }

    void SetIcon(GameObject icon, int kind)
    {
        if (!icon.renderer || weaponIcons == null || kind < 0 || kind >= weaponIcons.Length)
            return;
        icon.renderer.material.mainTexture = weaponIcons[kind];
    }

    // The count a weapon shows: its rounds, fuel or traps; -1 is unlimited.
    static string CountText(GameObject weapon)
    {
        int count = 0;
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
        {
            count = gun.roundsLoaded;
        }
        else
        {
            FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
            TrapLauncher launcher = fuel ? null : weapon.GetComponent<TrapLauncher>();
            if (fuel)
                count = (int)fuel.fuel;
            else if (launcher)
                count = (int)launcher.GetRemaining();
        }
        return count == -1 ? GameTexts.UnlimitedAmmoText : count.ToString();
    }
}
