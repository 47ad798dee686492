using TalmarEngine;

// The player's close-range weapon: burns fuel while the fire control is held and damages every
// enemy inside its trigger at a fixed tick.
[ContractShell]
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
    public string upgradeKey;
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
        get { return ContractShellAttribute.NotBuilt<int>("FuelWeapon.WeaponType"); }
        set { ContractShellAttribute.NotBuilt("FuelWeapon.WeaponType"); }
    }

    public float Fuel { get { return ContractShellAttribute.NotBuilt<float>("FuelWeapon.Fuel"); } }
    public bool Empty { get { return ContractShellAttribute.NotBuilt<bool>("FuelWeapon.Empty"); } }
    public GameObject Owner { set { ContractShellAttribute.NotBuilt("FuelWeapon.Owner"); } }

    public bool Active
    {
        get { return ContractShellAttribute.NotBuilt<bool>("FuelWeapon.Active"); }
        set { ContractShellAttribute.NotBuilt("FuelWeapon.Active"); }
    }

    public bool IsFullyFuelled() { return ContractShellAttribute.NotBuilt<bool>("FuelWeapon.IsFullyFuelled"); }
    public void SetShake(int value) { ContractShellAttribute.NotBuilt("FuelWeapon.SetShake"); }
    public void PlayWeaponAnimation(string name, bool crossFade) { ContractShellAttribute.NotBuilt("FuelWeapon.PlayWeaponAnimation"); }
    public void ApplyPositionOffset() { ContractShellAttribute.NotBuilt("FuelWeapon.ApplyPositionOffset"); }
    public void PushControlFactor() { ContractShellAttribute.NotBuilt("FuelWeapon.PushControlFactor"); }
    public void StartIdleEffects() { ContractShellAttribute.NotBuilt("FuelWeapon.StartIdleEffects"); }
    public void StopAll() { ContractShellAttribute.NotBuilt("FuelWeapon.StopAll"); }
    public void Fire(GameObject shooter) { ContractShellAttribute.NotBuilt("FuelWeapon.Fire"); }
    void Start() { ContractShellAttribute.NotBuilt("FuelWeapon.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("FuelWeapon.Update"); }
    void OnTriggerStay(Collider other) { ContractShellAttribute.NotBuilt("FuelWeapon.OnTriggerStay"); }
    void OnTriggerExit(Collider other) { ContractShellAttribute.NotBuilt("FuelWeapon.OnTriggerExit"); }
}
