using System.Collections;
using System.Globalization;
using TalmarEngine;

// Runs the level's cycle of enemy waves and timed breaks: wave counting, spawn-zone arming,
// difficulty values, the break banner, rewards and the cap on corpses. Dying enemies register
// themselves (RegisterEnemy counts deaths); a wave ends when all its enemies have spawned and as
// many have died, and the next break opens.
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
    // The wave's own enemies (those its spawn points spawned) still in play. Each counts once towards
    // the wave's end: when it dies (a kill, also the score) or leaves play without dying. Actors
    // from elsewhere, such as a zone's visitor, are no part of a wave.
    public ArrayList waveEnemies = new ArrayList();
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
    // The manager object found at wake, and whether a missing prefab list was reported.
    GameObject m_Manager;
    bool m_MissingPrefabsReported;
    // The enemy prefabs the spawn points choose from.
    public GameObject[] enemyPrefabs;

    void Awake()
    {
        m_Manager = GameObject.FindWithTag(GameTags.ManagerTag);
    }

    void Start()
    {
        waveLabel = GameObject.FindWithTag(GameTags.WaveLabelTag);
        player = GameObject.FindWithTag(GameTags.PlayerTag);
        breakBanner = GameObject.FindWithTag(GameTags.BreakBannerTag);
        if (breakBanner)
            bannerPosition = breakBanner.transform.localPosition;
        defaultBreakDuration = breakDuration;
        if (enemyPrefabs == null || enemyPrefabs.Length == 0)
            ReportMissingPrefabs();
        BeginBreak();
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        ambientEnabled = prefs && prefs.IsCapableDevice();
        zoneTimer = zoneCooldown;
    }

    // A level without enemy prefabs cannot spawn: said once, naming the spawner's object.
    public void ReportMissingPrefabs()
    {
        if (m_MissingPrefabsReported)
            return;
        m_MissingPrefabsReported = true;
        Debug.LogError("WaveSpawner on " + name + ": no enemy prefabs; no enemy is spawned");
    }

    void Update()
    {
        float dt = Time.deltaTime;
        if (spawnedThisWave > 0 && hintPending)
        {
            if (Application.loadedLevelName == GameTexts.SpecialLevelName)
            {
                hintTimer += dt;
                if (hintTimer > hintDelay)
                {
                    HudController hud = m_Manager ? m_Manager.GetComponent<HudController>() : null;
                    if (hud)
                        hud.ShowHelpPage(GameTexts.PracticeHelpPage, false);
                    hintPending = false;
                }
            }
            else
            {
                hintPending = false;
            }
        }
        if (inBreak)
        {
            breakTimer += dt;
            IntermissionScreen menu = Menu();
            if (waveNumber > 1 && menu)
                menu.UpdateCountdown(breakTimer);
            UpdateBanner();
            if (breakTimer >= breakDuration)
                EndBreak();
        }
        CountEnemiesGoneWithoutDying();
        if (AllSpawned())
        {
            if (!allSpawnedHandled)
            {
                allSpawnedHandled = true;
                SetZonesActive(false);
            }
            if (registeredThisWave >= enemiesPerWave && !inBreak)
                BeginBreak();
        }
        if (!inBreak && ambientEnabled)
        {
            if (ambientDelay == 0f)
                ambientDelay = Random.Range(ambientDelayMin, ambientDelayMax);
            ambientTimer += dt;
            if (ambientTimer > ambientDelay && ambientSoundObject)
            {
                RandomSoundPlayer sounds = ambientSoundObject.GetComponent<RandomSoundPlayer>();
                if (sounds)
                    sounds.PlayRandom();
                ambientTimer = 0f;
                ambientDelay = 0f;
            }
        }
        zoneTimer += dt;
    }

    void LateUpdate()
    {
        if (!inBreak)
            return;
        float step = 0.2f * Time.deltaTime;
        if (bannerFading)
        {
            bannerColor.a -= step;
            if (bannerColor.a < 0.75f)
            {
                bannerColor.a = 0.75f;
                bannerFading = false;
            }
        }
        else
        {
            bannerColor.a += step;
            if (bannerColor.a > 1f)
            {
                bannerColor.a = 1f;
                bannerFading = true;
            }
        }
        if (!breakBanner)
            return;
        Renderer banner = breakBanner.renderer;
        if (banner && banner.sharedMaterial)
            banner.sharedMaterial.SetColor(GameTexts.GlowColorProperty, bannerColor);
        Renderer child = BannerChildRenderer();
        if (child && child.material)
            child.material.SetColor(GameTexts.GlowColorProperty, bannerColor);
    }

    IntermissionScreen Menu()
    {
        return m_Manager ? m_Manager.GetComponent<IntermissionScreen>() : null;
    }

    Renderer BannerChildRenderer()
    {
        if (!breakBanner || breakBanner.transform.childCount == 0)
            return null;
        return breakBanner.transform.GetChild(0).renderer;
    }

    public void PlayerDied()
    {
        foreach (object entry in trackedEnemies.ToArray())
        {
            GameObject enemy = entry as GameObject;
            ActorController actor = enemy ? enemy.GetComponent<ActorController>() : null;
            if (actor)
                actor.OnPlayerDied();
        }
    }

    public bool AllSpawned() { return spawnedThisWave >= enemiesPerWave; }
    public float NextEnemyTimer() { return Random.Range(enemyTimerMin, enemyTimerMax); }
    public void TrackEnemy(GameObject enemy) { trackedEnemies.Add(enemy); }
    public bool IsTrackingFull() { return trackedEnemies.Count >= maxTrackedEnemies; }

    // The death of one of the wave's own enemies.
    public void RegisterEnemy(GameObject enemy)
    {
        if (!enemy || !waveEnemies.Contains(enemy))
            return;
        waveEnemies.Remove(enemy);
        registeredThisWave++;
        registeredTotal++;
        aliveEnemies.Add(enemy);
        TrimAliveEnemies();
    }

    public void UntrackEnemy(GameObject enemy)
    {
        trackedEnemies.Remove(enemy);
        // Entries of enemies destroyed meanwhile would hold places for ever.
        for (int i = trackedEnemies.Count - 1; i >= 0; i--)
            if (!(trackedEnemies[i] as GameObject))
                trackedEnemies.RemoveAt(i);
    }

    public void EnterZone(GameObject zone)
    {
        if (zone == lastZoneEntered || zoneTimer <= zoneCooldown)
            return;
        zoneTimer = 0f;
        if (zones != null)
        {
            foreach (GameObject z in zones)
            {
                if (!z)
                    continue;
                if (z != zone)
                {
                    ArmZone(z, false);
                }
                else if (player)
                {
                    currentZone = z;
                    GameController controller = player.GetComponent<GameController>();
                    if (controller)
                        controller.LinkedTrigger = z;
                }
                else
                {
                    ArmZone(z, false);
                }
            }
        }
        if (!inBreak && currentZone)
            ArmZone(currentZone, true);
        lastZoneEntered = zone;
    }

    public void CountSpawned() { spawnedThisWave++; }

    // A spawn point's enemy: one of the wave's own.
    public void CountSpawned(GameObject enemy)
    {
        CountSpawned();
        if (enemy)
            waveEnemies.Add(enemy);
    }

    // An enemy of the wave destroyed, or removed (flagged dead) without its dead frame, never
    // registers: it still counts towards the wave's end, not as a kill.
    void CountEnemiesGoneWithoutDying()
    {
        for (int i = waveEnemies.Count - 1; i >= 0; i--)
        {
            GameObject enemy = waveEnemies[i] as GameObject;
            ActorController actor = enemy ? enemy.GetComponent<ActorController>() : null;
            if (enemy && !(actor && actor.dead))
                continue;
            waveEnemies.RemoveAt(i);
            registeredThisWave++;
        }
    }

    public int WaveNumber { get { return waveNumber; } }
    public bool InBreak { get { return inBreak; } }
    public int RegisteredTotal { get { return registeredTotal; } }
    public float WaveFactorA { get { return waveFactorA; } }
    public float WaveFactorB { get { return waveFactorB; } }
    public float WaveFactorC { get { return waveFactorC; } }
    public int TrackedCount { get { return trackedEnemies.Count; } }
    public int LastEnemyIndex
    {
        get { return lastEnemyIndex; }
        set { lastEnemyIndex = value; }
    }

    static void ArmZone(GameObject zone, bool on)
    {
        SpawnZone trigger = zone ? zone.GetComponent<SpawnZone>() : null;
        if (trigger)
            trigger.SetActive(on);
    }

    void BeginBreak()
    {
        OpenBreak();
        SetZonesActive(false);
    }

    static void PlaySound(GameObject soundObject)
    {
        AudioSource source = soundObject ? soundObject.audio : null;
        if (source)
            source.Play();
    }

    void OpenBreak()
    {
        PlaySound(breakStartSound);
        waveNumber++;
        inBreak = true;
        bannerColor = new Color(0.4f, 0.4f, 0.4f, 1f);
        ShowBanner(true);
        ShowMoney(waveNumber > 1 && Application.loadedLevelName != GameTexts.SpecialLevelName);
        GameController controller = player ? player.GetComponent<GameController>() : null;
        if (controller)
        {
            controller.SetSpeedBoost(false);
            controller.SetPowerBoost(false);
        }
        if (waveNumber % menuPeriod == 1 && waveNumber > menuFirstWave && m_Manager)
        {
            IntermissionScreen menu = Menu();
            if (menu)
            {
                menu.ShowIntermission();
                breakDuration = menu && menu.showing ? menu.GetCountdownLength() : defaultBreakDuration;
            }
        }
    }

    void ShowBanner(bool shown)
    {
        if (!breakBanner)
            return;
        if (breakBanner.renderer)
            breakBanner.renderer.enabled = shown;
        Renderer child = BannerChildRenderer();
        if (child)
            child.enabled = shown;
        breakBanner.transform.localPosition = bannerPosition;
        UpdateBanner();
    }

    // The money label shows the store's balance; with a reward, 2 is paid first and the label pulses.
    void ShowMoney(bool reward)
    {
        GameObject label = GameObject.FindWithTag(GameTags.MoneyLabelTag);
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (!label || !prefs)
            return;
        if (reward)
        {
            prefs.AddCredits(2.0f);
            ScalePulse pulse = label ? label.GetComponent<ScalePulse>() : null;
            if (pulse)
                pulse.SetPulsing(true, true);
        }
        SpriteText text = label ? label.GetComponent<SpriteText>() : null;
        if (text && prefs)
            text.Text = MoneyLabel.CreditsText(prefs.GetCredits());
    }

    void EndBreak()
    {
        StartWave();
        if (currentZone)
            ArmZone(currentZone, true);
    }

    static readonly int[] s_AchievementWaves = { 2, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51 };
    static readonly int[] s_Achievements =
        { 1143212, 1143222, 1143232, 1143242, 1143262, 1143272, 1143282, 1143292, 1143302, 1143312, 1143322 };

    void StartWave()
    {
        inBreak = false;
        breakTimer = 0f;
        registeredThisWave = 0;
        spawnedThisWave = 0;
        waveEnemies.Clear();
        allSpawnedHandled = false;
        bannerColor = new Color(1f, 1f, 1f, 0.5f);
        waveFactorB += 0.5f;
        waveFactorA += 0.1f;
        waveFactorC += 0.25f;
        enemyTimerMin = Mathf.Min(enemyTimerMin + 0.25f, enemyTimerMinCap);
        enemyTimerMax = Mathf.Min(enemyTimerMax + 0.25f, enemyTimerMaxCap);
        if (waveNumber % 2 == 0)
            enemiesPerWave++;
        ShowBanner(false);
        waveFactorB = Mathf.Max(waveFactorB, 1f);
        waveFactorA = Mathf.Min(waveFactorA, 10f);
        waveFactorC = Mathf.Min(waveFactorC, 9f);
        PlaySound(waveStartSound);
        ShowMoney(false);
        SpriteText wave = waveLabel ? waveLabel.GetComponent<SpriteText>() : null;
        if (wave)
            wave.Text = GameTexts.WavePrefix + waveNumber.ToString();
        if (waveNumber > 1)
        {
            IntermissionScreen menu = Menu();
            if (menu)
                menu.HideIntermission(false);
        }
        GameObject storeObject = GameObject.FindWithTag(GameTags.AchievementStoreTag);
        AchievementRecorder store = storeObject ? storeObject.GetComponent<AchievementRecorder>() : null;
        if (!store || Application.loadedLevelName == GameTexts.SpecialLevelName)
            return;
        int at = System.Array.IndexOf(s_AchievementWaves, waveNumber);
        if (at >= 0)
            store.UnlockAchievement(s_Achievements[at]);
    }

    void UpdateBanner()
    {
        if (!breakBanner || breakBanner.transform.childCount == 0)
            return;
        SpriteText text = breakBanner.transform.GetChild(0).GetComponent<SpriteText>();
        if (text)
            text.Text = countdownPrefix + Mathf.Ceil(breakDuration - breakTimer).ToString(CultureInfo.InvariantCulture);
    }

    void SetZonesActive(bool flag)
    {
        if (zones == null)
            return;
        foreach (GameObject zone in zones)
            ArmZone(zone, flag);
    }

    // One corpse too many: the oldest is removed (its fade starts).
    void TrimAliveEnemies()
    {
        if (aliveEnemies.Count <= maxAliveEnemies)
            return;
        GameObject oldest = aliveEnemies[0] as GameObject;
        aliveEnemies.RemoveAt(0);
        if (!oldest)
            return;
        WaveSpawner spawner = m_Manager ? m_Manager.GetComponent<WaveSpawner>() : null;
        if (spawner)
            spawner.UntrackEnemy(oldest);
        ActorController actor = oldest ? oldest.GetComponent<ActorController>() : null;
        if (actor)
            actor.Remove();
    }
}
