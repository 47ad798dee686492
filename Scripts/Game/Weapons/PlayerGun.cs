using TalmarEngine;

// The player's projectile weapon: shot clock, magazine and reserve, muzzle effects and the hit ray.
[ContractShell]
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
    public string upgradeKey;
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

    public int WeaponType
    {
        get { return ContractShellAttribute.NotBuilt<int>("PlayerGun.WeaponType"); }
        set { ContractShellAttribute.NotBuilt("PlayerGun.WeaponType"); }
    }

    public bool OutOfAmmo { get { return ContractShellAttribute.NotBuilt<bool>("PlayerGun.OutOfAmmo"); } }

    public bool Active
    {
        get { return ContractShellAttribute.NotBuilt<bool>("PlayerGun.Active"); }
        set { ContractShellAttribute.NotBuilt("PlayerGun.Active"); }
    }

    public int RoundsLoaded { get { return ContractShellAttribute.NotBuilt<int>("PlayerGun.RoundsLoaded"); } }
    public int ReserveAmmo { get { return ContractShellAttribute.NotBuilt<int>("PlayerGun.ReserveAmmo"); } }
    public GameObject Owner { set { ContractShellAttribute.NotBuilt("PlayerGun.Owner"); } }
    public bool RendererShown { get { return ContractShellAttribute.NotBuilt<bool>("PlayerGun.RendererShown"); } }

    public bool IsFullyLoaded() { return ContractShellAttribute.NotBuilt<bool>("PlayerGun.IsFullyLoaded"); }
    public void Fire(GameObject shooter, GameObject target) { ContractShellAttribute.NotBuilt("PlayerGun.Fire"); }
    public void Reload() { ContractShellAttribute.NotBuilt("PlayerGun.Reload"); }
    public void RequestReload() { ContractShellAttribute.NotBuilt("PlayerGun.RequestReload"); }
    public void ResetWindUp() { ContractShellAttribute.NotBuilt("PlayerGun.ResetWindUp"); }
    public void ApplyPositionOffset() { ContractShellAttribute.NotBuilt("PlayerGun.ApplyPositionOffset"); }
    public void PushControlFactor() { ContractShellAttribute.NotBuilt("PlayerGun.PushControlFactor"); }
    void Start() { ContractShellAttribute.NotBuilt("PlayerGun.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("PlayerGun.Update"); }
}
