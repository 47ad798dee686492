using System.Globalization;
using System.Text;
using TalmarEngine;

// Test support for headless runs: with TALMAR_PLAY_LOG (seconds of game time) it prints
// "play level <name>" at every level load and, each period, one line "play t=<time> key=value …"
// describing the player, the camera and the level (invariant culture, no spaces in values, "-" for
// a missing object). TALMAR_START_LEVEL loads the named level once at start. It lives on an object
// of the first level that is kept across loads; a copy that a later load brings is dropped. With
// TALMAR_PAD_INPUT it carries the scripted pad source too (PadScriptSource).
public class PlayLog : MonoBehaviour
{
    const string PeriodSetting = "TALMAR_PLAY_LOG";
    const string StartLevelSetting = "TALMAR_START_LEVEL";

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
        return line.ToString();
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
