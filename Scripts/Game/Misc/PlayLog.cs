using System.Globalization;
using System.Text;
using TalmarEngine;

// Test support for headless runs: with TALMAR_PLAY_LOG (seconds of game time) it prints
// "play level <name>" at every level load and, each period, one line "play t=<time> key=value …"
// describing the player, the camera and the level (invariant culture, no spaces in values, "-" for
// a missing object). TALMAR_START_LEVEL loads the named level once at start; TALMAR_RANDOM_SEED
// seeds the engine's random numbers at start, so a run plays the same way each time. It lives on an
// object of the first level that is kept across loads; a copy that a later load brings is dropped.
// With TALMAR_PAD_INPUT it carries the scripted pad source too (PadScriptSource).
public class PlayLog : MonoBehaviour
{
    const string PeriodSetting = "TALMAR_PLAY_LOG";
    const string StartLevelSetting = "TALMAR_START_LEVEL";
    const string RandomSeedSetting = "TALMAR_RANDOM_SEED";

    static PlayLog s_Instance;
    static bool s_StartLevelDone;

    float m_Period;
    bool m_Logging;
    float m_NextLine;

    void Awake()
    {
        if (s_Instance && s_Instance != this)
        {
            Destroy(gameObject);
            return;
        }
        s_Instance = this;
        Application.DontDestroyOnLoad(gameObject);
        ApplyRandomSeed();
        if (TestSettings.IsSet(PadScriptSource.Setting))
            gameObject.AddComponent<PadScriptSource>();
        if (TestSettings.IsSet(PeriodSetting))
        {
            if (TestSettings.TryGetFloat(PeriodSetting, out m_Period) && m_Period > 0f)
                m_Logging = true;
            else
                Debug.Log("play log: bad period \"" + TestSettings.Get(PeriodSetting) + "\"");
        }
    }

    static void ApplyRandomSeed()
    {
        if (!TestSettings.IsSet(RandomSeedSetting))
            return;
        int seed;
        string text = TestSettings.Get(RandomSeedSetting).Trim();
        if (int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out seed))
            Random.seed = seed;
        else
            Debug.Log("play log: bad random seed \"" + text + "\"");
    }

    void Start()
    {
        if (s_Instance != this)
            return;
        if (m_Logging)
            Debug.Log("play level " + Application.loadedLevelName);
        if (!s_StartLevelDone && TestSettings.IsSet(StartLevelSetting))
        {
            s_StartLevelDone = true;
            string level = TestSettings.Get(StartLevelSetting).Trim();
            if (!Application.CanStreamedLevelBeLoaded(level))
                Debug.Log("play log: no level \"" + level + "\"");
            else if (level != Application.loadedLevelName)
                Application.LoadLevel(level);
        }
    }

    void OnLevelWasLoaded(int level)
    {
        if (s_Instance != this || !m_Logging)
            return;
        Debug.Log("play level " + Application.loadedLevelName);
        m_NextLine = Time.time;
    }

    void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    void Update()
    {
        if (s_Instance != this || !m_Logging || Time.time < m_NextLine)
            return;
        m_NextLine += m_Period;
        if (m_NextLine <= Time.time)
            m_NextLine = Time.time + m_Period;
        Debug.Log(StateLine());
    }

    // One state line; later keys are appended at the end.
    public static string StateLine()
    {
        var line = new StringBuilder("play t=");
        line.Append(Number(Time.time));
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController controller = player ? player.GetComponent<GameController>() : null;
        Add(line, "player", player ? Position(player.transform.position) : null);
        Add(line, "yaw", player ? Number(player.transform.eulerAngles.y) : null);
        Add(line, "clip", controller && controller.currentAnimation.Length > 0 ? controller.currentAnimation : null);
        Add(line, "hp", controller ? Amount(controller.health) : null);
        Add(line, "armor", controller ? Amount(controller.armor) : null);
        Add(line, "cash", controller ? controller.cash.ToString(CultureInfo.InvariantCulture) : null);
        Add(line, "dead", controller ? (controller.dead ? "1" : "0") : null);
        Camera view = Camera.main;
        Add(line, "cam", view ? Position(view.transform.position) : null);
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        LevelState level = manager ? manager.GetComponent<LevelState>() : null;
        Add(line, "finished", level ? (level.levelFinished ? "1" : "0") : null);
        AddWaveKeys(line, manager, level, player, controller);
        AddStickKeys(line, controller);
        AddProgress(line);
        AddUseKeys(line, manager);
        return line.ToString();
    }

    // The waves, the shooting, the nearest enemy, the player's zone and the HUD.
    static void AddWaveKeys(StringBuilder line, GameObject manager, LevelState level, GameObject player,
                            GameController controller)
    {
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        Add(line, "wave", spawner ? Count(spawner.waveNumber) : null);
        Add(line, "break", spawner ? (spawner.inBreak ? "1" : "0") : null);
        Add(line, "spawned", spawner ? Count(spawner.spawnedThisWave) : null);
        Add(line, "alive", spawner ? Count(spawner.TrackedCount) : null);
        Add(line, "kills", spawner ? Count(spawner.registeredTotal) : null);
        Add(line, "shots", level ? Count(level.shotsFired) : null);
        Add(line, "hits", level ? Count(level.hitsLanded) : null);
        Add(line, "nearest", player ? NearestEnemy(player.transform.position) : null);
        GameObject zone = controller ? controller.linkedTrigger : null;
        Add(line, "zone", zone ? zone.name : null);
        SpriteRoot bar = controller && controller.healthDisplay ? (SpriteRoot)controller.healthDisplay.GetComponent(typeof(SpriteRoot)) : null;
        Add(line, "hpBar", bar ? Amount(bar.quadWidth) : null);
        Add(line, "scoreLabel", LabelText(GameTags.ScoreLabelTag));
        Add(line, "waveLabel", LabelText(GameTags.WaveLabelTag));
        Add(line, "ammo", LabelText(GameTags.AmmoLabelTag));
    }

    static string Count(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    static string NearestEnemy(Vector3 from)
    {
        float nearest = float.MaxValue;
        foreach (GameObject enemy in GameObject.FindGameObjectsWithTag(GameTags.EnemyTag))
        {
            ActorController actor = enemy ? enemy.GetComponent<ActorController>() : null;
            if (!actor || actor.health <= 0f)
                continue;
            nearest = Mathf.Min(nearest, Vector3.Distance(from, enemy.transform.position));
        }
        return nearest < float.MaxValue ? Number(nearest) : null;
    }

    static string LabelText(string tag)
    {
        GameObject label = GameObject.FindWithTag(tag);
        SpriteText text = label ? label.GetComponent<SpriteText>() : null;
        return text ? text.Text : null;
    }

    // The thumb sticks: their centres in view points with the origin top left (as input files give
    // touches), whether each is held, and the player's movement on the ground (x, z).
    static void AddStickKeys(StringBuilder line, GameController controller)
    {
        GameObject leftObject = GameObject.FindWithTag(GameTags.LeftStickTag);
        GameObject rightObject = GameObject.FindWithTag(GameTags.RightStickTag);
        VirtualStickLeft left = leftObject ? leftObject.GetComponent<VirtualStickLeft>() : null;
        VirtualStickRight right = rightObject ? rightObject.GetComponent<VirtualStickRight>() : null;
        Add(line, "lstick", left ? ViewPoint(left.centre) : null);
        Add(line, "rstick", right ? ViewPoint(right.centre) : null);
        Add(line, "lheld", controller ? (controller.leftStickActive ? "1" : "0") : null);
        Add(line, "rheld", controller ? (controller.rightStickActive ? "1" : "0") : null);
        Add(line, "move", controller ? Number(controller.moveVector.x) + "," + Number(controller.moveVector.z) : null);
    }

    static string ViewPoint(Vector2 screen)
    {
        return Number(screen.x) + "," + Number(Screen.height - screen.y);
    }

    // The progress store's balance and detail level, the notice's text while it shows, and the
    // achievements recorded in this run.
    static void AddProgress(StringBuilder line)
    {
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        Add(line, "credits", prefs ? prefs.credits.ToString(CultureInfo.InvariantCulture) : null);
        GameObject noticeObject = GameObject.FindWithTag(GameTags.NoticeTag);
        NoticePopup notice = noticeObject ? noticeObject.GetComponent<NoticePopup>() : null;
        SpriteText noticeText = notice && notice.showing && notice.textObject ? notice.textObject.GetComponent<SpriteText>() : null;
        Add(line, "notice", noticeText ? noticeText.Text : null);
        Add(line, "achievements", AchievementRecorder.recordedThisRun.ToString(CultureInfo.InvariantCulture));
        Add(line, "detail", prefs ? prefs.detailLevel : null);
    }

    // The use button's caption while it shows, the lighting preset, the live power-up pickups, slow
    // motion and the time scale, the gate (0 locked, 1 bought) and the crate purchases of this run.
    static void AddUseKeys(StringBuilder line, GameObject manager)
    {
        UseButton use = manager ? manager.GetComponent<UseButton>() : null;
        SpriteText caption = use && use.captionObject ? use.captionObject.GetComponent<SpriteText>() : null;
        bool captionShown = caption && use.captionObject.renderer && use.captionObject.renderer.enabled;
        Add(line, "use", captionShown ? caption.Text : null);
        LightingSwitcher lighting = manager ? manager.GetComponent<LightingSwitcher>() : null;
        Add(line, "lighting", lighting ? lighting.CurrentPreset : null);
        GameObject powerObject = GameObject.FindWithTag(GameTags.PowerUpTag);
        PowerUpManager powerUps = powerObject ? powerObject.GetComponent<PowerUpManager>() : null;
        Add(line, "powerups", powerUps ? Count(powerUps.LiveCount) : null);
        Add(line, "slowmo", powerUps ? (powerUps.slowActive ? "1" : "0") : null);
        Add(line, "timeScale", Number(Time.timeScale));
        PurchasableGate gate = (PurchasableGate)Object.FindObjectOfType(typeof(PurchasableGate));
        Add(line, "gate", gate ? (gate.locked ? "0" : "1") : null);
        Add(line, "crateBuys", Count(WeaponCrate.purchasesThisRun));
    }

    static void Add(StringBuilder line, string key, string value)
    {
        line.Append(' ').Append(key).Append('=');
        line.Append(string.IsNullOrEmpty(value) ? "-" : value.Replace(' ', '_'));
    }

    static string Number(float value)
    {
        return value.ToString("0.00", CultureInfo.InvariantCulture);
    }

    // Health and armour: whole values without decimals ("100"), others with up to two.
    static string Amount(float value)
    {
        return value.ToString("0.##", CultureInfo.InvariantCulture);
    }

    static string Position(Vector3 p)
    {
        return Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
    }
}
