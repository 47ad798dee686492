using System.Collections;
using TalmarEngine;

// The player behaviour: health and armour, cash, movement, the two weapon slots, the aim line and
// the HUD references that the sticks, weapons, pickups and spawners read before they act.
[ContractShell]
public class GameController : MonoBehaviour
{
    public GameObject orbiterObject;
    public GameObject auxObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public string sprintUpgradeKey;
    public string armorUpgradeKey;
    public string cashUpgradeKey;
    public string powerUpgradeKey;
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

    // State accessors and power-up switches.
    public float Health
    {
        get { return ContractShellAttribute.NotBuilt<float>("GameController.Health"); }
        set { ContractShellAttribute.NotBuilt("GameController.Health"); }
    }

    public float PowerValue
    {
        get { return ContractShellAttribute.NotBuilt<float>("GameController.PowerValue"); }
        set { ContractShellAttribute.NotBuilt("GameController.PowerValue"); }
    }

    public bool LeftStickActive
    {
        get { return ContractShellAttribute.NotBuilt<bool>("GameController.LeftStickActive"); }
        set { ContractShellAttribute.NotBuilt("GameController.LeftStickActive"); }
    }

    public bool RightStickActive
    {
        get { return ContractShellAttribute.NotBuilt<bool>("GameController.RightStickActive"); }
        set { ContractShellAttribute.NotBuilt("GameController.RightStickActive"); }
    }

    public bool IsStarted
    {
        get { return ContractShellAttribute.NotBuilt<bool>("GameController.IsStarted"); }
    }

    public Vector3 MoveVector
    {
        get { return ContractShellAttribute.NotBuilt<Vector3>("GameController.MoveVector"); }
        set { ContractShellAttribute.NotBuilt("GameController.MoveVector"); }
    }

    public GameObject LinkedTrigger
    {
        get { return ContractShellAttribute.NotBuilt<GameObject>("GameController.LinkedTrigger"); }
        set { ContractShellAttribute.NotBuilt("GameController.LinkedTrigger"); }
    }

    public int Score
    {
        get { return ContractShellAttribute.NotBuilt<int>("GameController.Score"); }
    }

    public bool IsDead
    {
        get { return ContractShellAttribute.NotBuilt<bool>("GameController.IsDead"); }
    }

    public float MoveSpeed
    {
        set { ContractShellAttribute.NotBuilt("GameController.MoveSpeed"); }
    }

    public GameObject AimTarget
    {
        set { ContractShellAttribute.NotBuilt("GameController.AimTarget"); }
    }

    public void SetSpeedBoost(bool on) { ContractShellAttribute.NotBuilt("GameController.SetSpeedBoost"); }
    public void SetPowerBoost(bool on) { ContractShellAttribute.NotBuilt("GameController.SetPowerBoost"); }
    public void CountKillA() { ContractShellAttribute.NotBuilt("GameController.CountKillA"); }
    public void CountKillB() { ContractShellAttribute.NotBuilt("GameController.CountKillB"); }
    public void UpdateGlow(bool on) { ContractShellAttribute.NotBuilt("GameController.UpdateGlow"); }
    public void AddEffectA(GameObject effect) { ContractShellAttribute.NotBuilt("GameController.AddEffectA"); }
    public void RemoveEffectA(GameObject effect) { ContractShellAttribute.NotBuilt("GameController.RemoveEffectA"); }
    public void AddEffectB(GameObject effect) { ContractShellAttribute.NotBuilt("GameController.AddEffectB"); }
    public void RemoveEffectB(GameObject effect) { ContractShellAttribute.NotBuilt("GameController.RemoveEffectB"); }
    public int GetWeaponKind() { return ContractShellAttribute.NotBuilt<int>("GameController.GetWeaponKind"); }
    public int GetSecondWeaponKind() { return ContractShellAttribute.NotBuilt<int>("GameController.GetSecondWeaponKind"); }
    public void ApplyDetailLevel() { ContractShellAttribute.NotBuilt("GameController.ApplyDetailLevel"); }
    public GameObject GetDistantPoint() { return ContractShellAttribute.NotBuilt<GameObject>("GameController.GetDistantPoint"); }

    // Start-up, vitals, damage, death, bars, score and contacts.
    void Start() { ContractShellAttribute.NotBuilt("GameController.Start"); }
    void OnGUI() { ContractShellAttribute.NotBuilt("GameController.OnGUI"); }
    void OnCollisionEnter(Collision collision) { ContractShellAttribute.NotBuilt("GameController.OnCollisionEnter"); }
    void OnCollisionExit(Collision collision) { ContractShellAttribute.NotBuilt("GameController.OnCollisionExit"); }
    public void TakeDamage(float amount) { ContractShellAttribute.NotBuilt("GameController.TakeDamage"); }
    public void SetDead(bool dead) { ContractShellAttribute.NotBuilt("GameController.SetDead"); }
    public void ResetVitals() { ContractShellAttribute.NotBuilt("GameController.ResetVitals"); }
    public void SetArmorEnabled(bool on) { ContractShellAttribute.NotBuilt("GameController.SetArmorEnabled"); }
    public void RefillArmor() { ContractShellAttribute.NotBuilt("GameController.RefillArmor"); }
    public void UpdateHealthBar() { ContractShellAttribute.NotBuilt("GameController.UpdateHealthBar"); }
    public void UpdateArmorBar() { ContractShellAttribute.NotBuilt("GameController.UpdateArmorBar"); }
    public void UpdateScoreLabel() { ContractShellAttribute.NotBuilt("GameController.UpdateScoreLabel"); }
    public void AddScoreStep() { ContractShellAttribute.NotBuilt("GameController.AddScoreStep"); }
    public void AddScore(int n) { ContractShellAttribute.NotBuilt("GameController.AddScore"); }
    public void SpendScore(int n) { ContractShellAttribute.NotBuilt("GameController.SpendScore"); }

    // Movement, actions and animation.
    void Update() { ContractShellAttribute.NotBuilt("GameController.Update"); }
    void FixedUpdate() { ContractShellAttribute.NotBuilt("GameController.FixedUpdate"); }
    public void SetMoveInput(Vector3 stick) { ContractShellAttribute.NotBuilt("GameController.SetMoveInput"); }
    public void PlayAction(string action) { ContractShellAttribute.NotBuilt("GameController.PlayAction"); }
    public void PlayAnimation(string clip, bool crossFade) { ContractShellAttribute.NotBuilt("GameController.PlayAnimation"); }
    public void MoveTo(Vector3 position) { ContractShellAttribute.NotBuilt("GameController.MoveTo"); }
    public void RotateTo(Quaternion rotation) { ContractShellAttribute.NotBuilt("GameController.RotateTo"); }

    // The two weapon slots.
    public void EquipWeapon(int kind) { ContractShellAttribute.NotBuilt("GameController.EquipWeapon"); }
    public void SwapWeapons(bool activateWeapon, bool fireStickFlag) { ContractShellAttribute.NotBuilt("GameController.SwapWeapons"); }
    public void ReequipWeapons() { ContractShellAttribute.NotBuilt("GameController.ReequipWeapons"); }
    public void Fire(bool flag) { ContractShellAttribute.NotBuilt("GameController.Fire"); }
    public bool IsPrimaryWeaponFull() { return ContractShellAttribute.NotBuilt<bool>("GameController.IsPrimaryWeaponFull"); }
    public bool IsPrimaryWeaponEmpty() { return ContractShellAttribute.NotBuilt<bool>("GameController.IsPrimaryWeaponEmpty"); }
    // True when slot 1 holds a weapon whose behaviour is marked active.
    public bool IsSecondWeaponActive() { return ContractShellAttribute.NotBuilt<bool>("GameController.IsSecondWeaponActive"); }
    public void ReleasePrimary() { ContractShellAttribute.NotBuilt("GameController.ReleasePrimary"); }
    public void RefreshWeaponState() { ContractShellAttribute.NotBuilt("GameController.RefreshWeaponState"); }
    public void UpdateWeaponHud() { ContractShellAttribute.NotBuilt("GameController.UpdateWeaponHud"); }
    public void RefreshFireStickIcon(bool ignored, bool value) { ContractShellAttribute.NotBuilt("GameController.RefreshFireStickIcon"); }
}
