using System.Collections;
using TalmarEngine;

// Runs the level's cycle of enemy waves and timed breaks: wave counting, spawn-zone arming,
// difficulty values, the break banner, rewards and the cap on live enemies.
[ContractShell]
public class WaveSpawner : MonoBehaviour
{
    public GameObject waveStartSound;
    public GameObject breakStartSound;
    public GameObject breakBanner;
    public Vector3 bannerPosition;
    public Color bannerColor = Color.white;
    public bool bannerFading = true;
    public string countdownPrefix = GameTexts.BreakCountdownPrefix;
    public GameObject waveLabel;
    public GameObject player;
    public GameObject[] zones;
    public GameObject currentZone;
    public GameObject lastZoneEntered;
    public float zoneTimer;
    public float zoneCooldown = 3.0f;
    public ArrayList aliveEnemies = new ArrayList();
    public int maxAliveEnemies = 6;
    public ArrayList trackedEnemies = new ArrayList();
    public int maxTrackedEnemies = 6;
    public GameObject ambientSoundObject;
    public bool ambientEnabled;
    public float ambientTimer;
    public float ambientDelay;
    public float ambientDelayMin = 2.5f;
    public float ambientDelayMax = 12.5f;
    public bool hintPending = true;
    public float hintTimer;
    public float hintDelay = 5.0f;
    public int waveNumber;
    public bool inBreak;
    public float breakTimer;
    public float breakDuration = 10.0f;
    public float defaultBreakDuration = 10.0f;
    public int enemiesPerWave = 12;
    public int spawnedThisWave;
    public int registeredThisWave;
    public int registeredTotal;
    public bool allSpawnedHandled;
    public int menuFirstWave = 3;
    public int menuPeriod = 2;
    public int lastEnemyIndex;
    public float enemyTimerMin = 2.0f;
    public float enemyTimerMinCap = 7.0f;
    public float enemyTimerMax = 6.0f;
    public float enemyTimerMaxCap = 13.0f;
    public float waveFactorA;
    public float waveFactorB;
    public float waveFactorC;
    // The enemy prefabs the spawn points choose from.
    public GameObject[] enemyPrefabs;

    void Awake() { ContractShellAttribute.NotBuilt("WaveSpawner.Awake"); }
    void Start() { ContractShellAttribute.NotBuilt("WaveSpawner.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("WaveSpawner.Update"); }
    void LateUpdate() { ContractShellAttribute.NotBuilt("WaveSpawner.LateUpdate"); }

    public void PlayerDied() { ContractShellAttribute.NotBuilt("WaveSpawner.PlayerDied"); }
    public bool AllSpawned() { return ContractShellAttribute.NotBuilt<bool>("WaveSpawner.AllSpawned"); }
    public float NextEnemyTimer() { return ContractShellAttribute.NotBuilt<float>("WaveSpawner.NextEnemyTimer"); }
    public void TrackEnemy(GameObject enemy) { ContractShellAttribute.NotBuilt("WaveSpawner.TrackEnemy"); }
    public bool IsTrackingFull() { return ContractShellAttribute.NotBuilt<bool>("WaveSpawner.IsTrackingFull"); }
    public void RegisterEnemy(GameObject enemy) { ContractShellAttribute.NotBuilt("WaveSpawner.RegisterEnemy"); }
    public void UntrackEnemy(GameObject enemy) { ContractShellAttribute.NotBuilt("WaveSpawner.UntrackEnemy"); }
    public void EnterZone(GameObject zone) { ContractShellAttribute.NotBuilt("WaveSpawner.EnterZone"); }
    public void CountSpawned() { ContractShellAttribute.NotBuilt("WaveSpawner.CountSpawned"); }

    public int WaveNumber { get { return ContractShellAttribute.NotBuilt<int>("WaveSpawner.WaveNumber"); } }
    public bool InBreak { get { return ContractShellAttribute.NotBuilt<bool>("WaveSpawner.InBreak"); } }
    public int RegisteredTotal { get { return ContractShellAttribute.NotBuilt<int>("WaveSpawner.RegisteredTotal"); } }
    public float WaveFactorA { get { return ContractShellAttribute.NotBuilt<float>("WaveSpawner.WaveFactorA"); } }
    public float WaveFactorB { get { return ContractShellAttribute.NotBuilt<float>("WaveSpawner.WaveFactorB"); } }
    public float WaveFactorC { get { return ContractShellAttribute.NotBuilt<float>("WaveSpawner.WaveFactorC"); } }
    public int TrackedCount { get { return ContractShellAttribute.NotBuilt<int>("WaveSpawner.TrackedCount"); } }
    public int LastEnemyIndex
    {
        get { return ContractShellAttribute.NotBuilt<int>("WaveSpawner.LastEnemyIndex"); }
        set { ContractShellAttribute.NotBuilt("WaveSpawner.LastEnemyIndex"); }
    }

    void BeginBreak() { ContractShellAttribute.NotBuilt("WaveSpawner.BeginBreak"); }
    void OpenBreak() { ContractShellAttribute.NotBuilt("WaveSpawner.OpenBreak"); }
    void EndBreak() { ContractShellAttribute.NotBuilt("WaveSpawner.EndBreak"); }
    void StartWave() { ContractShellAttribute.NotBuilt("WaveSpawner.StartWave"); }
    void UpdateBanner() { ContractShellAttribute.NotBuilt("WaveSpawner.UpdateBanner"); }
    void SetZonesActive(bool flag) { ContractShellAttribute.NotBuilt("WaveSpawner.SetZonesActive"); }
    void TrimAliveEnemies() { ContractShellAttribute.NotBuilt("WaveSpawner.TrimAliveEnemies"); }
}
