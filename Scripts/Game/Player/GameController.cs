using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// The player behaviour: health and armour, cash, movement, the two weapon slots, the aim line and
// the HUD references that the sticks, weapons, pickups and spawners read before they act.
public partial class GameController : MonoBehaviour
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
    // Where the last move ended (held by the locked gates).
    Vector3 heldFrom;
    bool heldFromSet;
    public float hurtFlash;
    // HUD icon of each weapon kind, indexed like weaponPrefabs.
    public Texture[] weaponIcons;

    // Clips already reported missing (Animation instance and clip name), so a broken model logs
    // each once, not every frame.
    static readonly HashSet<string> s_MissingClips = new HashSet<string>();

    // ---- State accessors ----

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

    // ---- Power-ups, counters, glow, placed traps ----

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

    // ---- Weapon kinds, detail level, distant point ----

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
}
