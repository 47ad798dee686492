using TalmarEngine;

// A level's benchmark states, set up inside the running player by the level frame benchmarks
// (ArenaFrameBench.cpp): a wave of enemies from the level's own enemy prefabs chasing and striking
// the player while its gun fires into them (SetUpWave; SetUpWaveState in the state a given wave has
// reached, with every trap on and the HUD's labels pulsing), and the same level with no enemy, no
// trap on and the player idle. In all of them the wave spawner and the spawn points are off, so
// that nothing else comes or goes. The player is held where the wave found it: an invulnerable
// player in a crowd would be shoved across the level, taking the crowd, the lamps it meets and the
// casts with it, so that no two stretches of frames measured the same work.
public static class ArenaBenchScene
{
    // Health no burst of the gun takes away in a benchmark's frames: the wave keeps its size.
    const float EnemyHealth = 1e9f;
    const float TurnRate = 90f;

    static GameObject[] s_Enemies = new GameObject[0];
    static bool s_Firing;
    static Vector3 s_PlayerHome;

    static GameObject Manager() { return GameObject.FindWithTag(GameTags.ManagerTag); }

    static GameController Player()
    {
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        return player ? player.GetComponent<GameController>() : null;
    }

    static void SpawningOff(GameObject manager)
    {
        WaveSpawner spawner = manager.GetComponent<WaveSpawner>();
        if (spawner)
            spawner.enabled = false;
        foreach (SpawnPoint point in Object.FindObjectsOfType(typeof(SpawnPoint)))
            point.enabled = false;
        foreach (SpawnZone zone in Object.FindObjectsOfType(typeof(SpawnZone)))
            zone.enabled = false;
    }

    // `count` enemies on a ring around the player, chasing it; answers how many live.
    public static int SetUpWave(int count)
    {
        GameObject manager = Manager();
        GameController player = Player();
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        if (!player || !spawner || spawner.enemyPrefabs == null || spawner.enemyPrefabs.Length == 0)
            return -1;
        SpawningOff(manager);
        player.invulnerable = true;
        s_PlayerHome = player.transform.position;
        if (LiveEnemies(0) != count || s_Enemies.Length != count)
        {
            RemoveEnemies();
            s_Enemies = new GameObject[count];
            Vector3 centre = player.transform.position;
            for (int i = 0; i < count; i++)
            {
                float angle = i * 2f * (float)System.Math.PI / count;
                float radius = 4f + (i % 5) * 2f;
                Vector3 at = new Vector3(centre.x + radius * Mathf.Sin(angle), 1f, centre.z + radius * Mathf.Cos(angle));
                GameObject enemy = Object.Instantiate(spawner.enemyPrefabs[i % spawner.enemyPrefabs.Length], at,
                                                      Quaternion.identity) as GameObject;
                s_Enemies[i] = enemy;
                ActorController actor = enemy ? enemy.GetComponent<ActorController>() : null;
                if (!actor)
                    continue;
                actor.Activate();
                actor.health = EnemyHealth;
                actor.speed = 7f;
                actor.SetWalkSpeed(7f);
            }
        }
        s_Firing = true;
        return LiveEnemies(0);
    }

    // The spawner as wave `wave` has left it (each wave's start steps its factors, timers and count as
    // StartWave does), as many enemies as may live at once, every trap on for longer than the run, and
    // the HUD's wave and score labels pulsing; answers how many enemies live.
    public static int SetUpWaveState(int wave)
    {
        GameObject manager = Manager();
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        if (!spawner || wave < 1)
            return -1;
        for (int n = spawner.waveNumber + 1; n <= wave; n++)
        {
            spawner.waveFactorB = Mathf.Max(spawner.waveFactorB + 0.5f, 1f);
            spawner.waveFactorA = Mathf.Min(spawner.waveFactorA + 0.1f, 10f);
            spawner.waveFactorC = Mathf.Min(spawner.waveFactorC + 0.25f, 9f);
            spawner.enemyTimerMin = Mathf.Min(spawner.enemyTimerMin + 0.25f, spawner.enemyTimerMinCap);
            spawner.enemyTimerMax = Mathf.Min(spawner.enemyTimerMax + 0.25f, spawner.enemyTimerMaxCap);
            if (n % 2 == 0)
                spawner.enemiesPerWave++;
        }
        spawner.waveNumber = wave;
        spawner.inBreak = false;
        int live = SetUpWave(spawner.maxAliveEnemies);
        foreach (Trap trap in Object.FindObjectsOfType(typeof(Trap)))
        {
            trap.activeDuration = 1e6f;
            trap.Activate();
        }
        foreach (string tag in new[] { GameTags.WaveLabelTag, GameTags.ScoreLabelTag })
        {
            GameObject label = GameObject.FindWithTag(tag);
            if (label)
                Tweener.ResizeToward(label, Tweener.BuildTable(Tweener.KeyResize, new Vector3(1.2f, 1.2f, 1f), Tweener.KeyDuration, 0.5f,
                                                               Tweener.KeyRepeat, RepeatMode.BackAndForth));
        }
        return live;
    }

    // The managed bytes this thread has allocated so far, in kilobytes (the runtime has the count;
    // the profile the scripts build against does not name it); -1 without it.
    public static int AllocatedKilobytes(int unused)
    {
        System.Reflection.MethodInfo count = typeof(System.GC).GetMethod("GetAllocatedBytesForCurrentThread",
            System.Reflection.BindingFlags.Public | System.Reflection.BindingFlags.Static);
        return count != null ? (int)((long)count.Invoke(null, null) / 1024) : -1;
    }

    // No enemy, no trap on, the player idle.
    public static int SetUpEmpty(int unused)
    {
        foreach (Trap trap in Object.FindObjectsOfType(typeof(Trap)))
            if (trap.active)
                trap.Deactivate();
        GameObject manager = Manager();
        if (!manager || !Player())
            return -1;
        SpawningOff(manager);
        RemoveEnemies();
        s_Firing = false;
        GameObject level = Manager();
        LevelState state = level ? level.GetComponent<LevelState>() : null;
        if (state)
            state.fireReleased = true;
        return 0;
    }

    static void RemoveEnemies()
    {
        foreach (GameObject enemy in s_Enemies)
            if (enemy)
                Object.Destroy(enemy);
        foreach (GameObject enemy in GameObject.FindGameObjectsWithTag(GameTags.EnemyTag))
            if (enemy && enemy.GetComponent<ActorController>())
                Object.Destroy(enemy);
        s_Enemies = new GameObject[0];
    }

    public static int LiveEnemies(int unused)
    {
        int live = 0;
        foreach (GameObject enemy in s_Enemies)
            if (enemy)
                live++;
        return live;
    }

    // The player put back where the wave found it, before each wave frame and outside its timing:
    // the benchmark's own hold (the crowd shoves the player in every frame's steps), no part of a
    // frame the game plays.
    public static int Steady(int unused)
    {
        if (!s_Firing)
            return 0;
        GameController player = Player();
        if (!player)
            return -1;
        player.transform.position = s_PlayerHome;
        Rigidbody body = player.rigidbody;
        if (body && !body.isKinematic)
            body.velocity = Vector3.zero;
        return 0;
    }

    // The fire control, held as the aim stick holds it, and the player turning through the wave:
    // the input a player gives, timed with each wave frame; answers the hits landed so far.
    public static int Aim(int unused)
    {
        if (!s_Firing)
            return 0;
        GameController player = Player();
        GameObject manager = Manager();
        LevelState level = manager ? manager.GetComponent<LevelState>() : null;
        if (!player || !level)
            return -1;
        level.fireReleased = false;
        player.RotateTo(Quaternion.Euler(0f, player.transform.eulerAngles.y + TurnRate * Time.deltaTime, 0f));
        player.Fire(true);
        return level.hitsLanded;
    }

    // 1 when the level plays with its manager and its player (a level that did not load has neither).
    public static int Ready(int unused)
    {
        return Manager() && Player() ? 1 : 0;
    }

    public static int HitsLanded(int unused)
    {
        GameObject manager = Manager();
        LevelState level = manager ? manager.GetComponent<LevelState>() : null;
        return level ? level.hitsLanded : -1;
    }
}
