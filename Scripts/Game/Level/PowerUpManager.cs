using TalmarEngine;

// Drops power-up pickups from defeated enemies and runs slow motion and the boost.
[ContractShell]
public class PowerUpManager : MonoBehaviour
{
    public GameObject[] pickupPrefabs;
    public GameObject pickupKind1;
    public GameObject pickupKind2;
    public GameObject pickupKind3;
    public GameObject slowIndicator;
    public GameObject boostIndicator;
    public GameObject frontIndicator;
    public float dropChance = 5.0f;
    public bool slowActive;
    public float slowTimer;
    public float slowDuration = 5.0f;
    public bool boostActive;
    public float boostTimer;
    public float boostDuration = 10.0f;

    public void Init() { ContractShellAttribute.NotBuilt("PowerUpManager.Init"); }
    public void TrySpawnPickup(Vector3 position) { ContractShellAttribute.NotBuilt("PowerUpManager.TrySpawnPickup"); }
    public void StartSlowMotion() { ContractShellAttribute.NotBuilt("PowerUpManager.StartSlowMotion"); }
    public void StartBoost() { ContractShellAttribute.NotBuilt("PowerUpManager.StartBoost"); }
    public void BringIndicatorToFront(GameObject indicator) { ContractShellAttribute.NotBuilt("PowerUpManager.BringIndicatorToFront"); }
    public bool BoostActive { get { return ContractShellAttribute.NotBuilt<bool>("PowerUpManager.BoostActive"); } }
    void Update() { ContractShellAttribute.NotBuilt("PowerUpManager.Update"); }
}
