using System.Collections;
using TalmarEngine;

// Where enemies enter the level: while its zone is active, the point's enemies break the barricade
// (its first child) and then come through in bursts at a slowly shrinking interval, as long as the
// wave spawner allows more. A direct point spawns one enemy per frame the spawner allows.
public class SpawnPoint : MonoBehaviour
{
    public ArrayList spawnedObjects = new ArrayList();
    public GameObject actorTargetObject;
    public GameObject barricadeObject;
    public GameObject waveSpawnerObject;
    public float spawnInterval = 1.0f;
    public float unusedRange = 50.0f;
    public int spawnCount = 1;
    public bool alwaysActive;
    public bool spawnDirect;
    public float burstCount;
    public float spawnTimer;
    public new bool active;
    public bool destroyRequested;
    public float breakTimer;
    public float breakInterval = 1.0f;
    public float startDelay;

    public void SetBarricade(GameObject value) { barricadeObject = value; }
    public bool IsActive() { return active; }

    public void SetActive(bool value)
    {
        active = value;
        startDelay = Random.Range(0f, 3.5f);
    }

    public void ActivateMarker(bool flag)
    {
        Marker marker = GetComponent<Marker>();
        if (marker)
            marker.NotifyAll(flag);
    }

    public void RequestDestroy() { destroyRequested = true; }

    public void DestroySelf()
    {
        Destroy(gameObject);
        Destroy(this);
    }

    void Awake()
    {
        AttachBarricade();
    }

    void Start()
    {
        FindWaveSpawner();
    }

    public void AttachBarricade()
    {
        if (transform.childCount == 0)
            return;
        barricadeObject = transform.GetChild(0).gameObject;
        Barricade barricade = barricadeObject.GetComponent<Barricade>();
        if (barricade)
            barricade.spawnPointObject = gameObject;
    }

    public void FindWaveSpawner()
    {
        if (renderer)
            renderer.enabled = false;
        waveSpawnerObject = GameObject.FindWithTag(GameTags.ManagerTag);
    }

    void Update()
    {
        UpdateSpawnPoint();
    }

    public void UpdateSpawnPoint()
    {
        if (active || alwaysActive)
        {
            if (startDelay <= 0f)
                SpawnTick();
            if (!this)
                return;
            startDelay -= Time.deltaTime;
        }
        if (destroyRequested)
            DestroySelf();
    }

    WaveSpawner Spawner()
    {
        return waveSpawnerObject ? waveSpawnerObject.GetComponent<WaveSpawner>() : null;
    }

    public void SpawnTick()
    {
        if (spawnDirect)
        {
            SpawnOne();
            return;
        }
        spawnTimer += Time.deltaTime;
        if (spawnTimer <= spawnInterval || !barricadeObject)
            return;
        Barricade barricade = barricadeObject.GetComponent<Barricade>();
        WaveSpawner spawner = Spawner();
        if (!barricade)
            return;
        if (!barricade.IsBroken() && spawner && !spawner.AllSpawned())
        {
            breakTimer += Time.deltaTime;
            if (breakTimer > breakInterval)
            {
                barricade.TakeDamage(10f + spawner.waveFactorA);
                breakTimer = 0f;
            }
            return;
        }
        if (barricade.BlocksSpawning())
        {
            spawnTimer = 0f;
            return;
        }
        for (int i = 0; i < spawnCount && this; i++)
            SpawnOne();
    }

    public void SpawnOne()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        if (!spawner || spawner.IsTrackingFull() || spawner.AllSpawned())
            return;
        GameObject[] prefabs = spawner.enemyPrefabs;
        int n = prefabs != null ? prefabs.Length : 0;
        if (n == 0)
        {
            spawner.ReportMissingPrefabs();
            return;
        }
        spawnTimer = 0f;
        burstCount += 1f;
        if (spawnInterval >= 5f)
            spawnInterval -= 0.1f;
        int index = Random.Range(0, n);
        while (n > 1 && index == spawner.LastEnemyIndex)
            index = Random.Range(0, n);
        spawner.LastEnemyIndex = index;
        GameObject prefab = prefabs[index];
        if (!prefab)
        {
            spawner.ReportMissingPrefabs();
            return;
        }
        GameObject enemy = Instantiate(prefab, transform.position, transform.rotation) as GameObject;
        if (!enemy)
            return;
        spawner.TrackEnemy(enemy);
        if (active)
            Configure(enemy, spawner);
        if (!this || !spawner)
            return;
        spawnedObjects.Add(enemy);
        spawner.CountSpawned(enemy);
    }

    void Configure(GameObject enemy, WaveSpawner spawner)
    {
        ActorController actor = enemy.GetComponent<ActorController>();
        if (actor)
        {
            actor.Activate();
            if (!actor)
                return;
            actor.health *= spawner.waveFactorB;
            float speed = spawner.NextEnemyTimer();
            actor.speed = speed;
            actor.SetWalkSpeed(speed);
            actor.attackDamage *= spawner.waveFactorA;
        }
        if (actorTargetObject)
        {
            ActorTargetHolder holder = enemy.GetComponent<ActorTargetHolder>();
            if (holder)
                holder.targetObject = actorTargetObject;
        }
    }
}
