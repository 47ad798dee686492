using TalmarEngine;

// The game's one way to the platform's leaderboard and achievement service: signs the player in
// once at start when online, loads the achievement state, reports achievements and opens the
// service's achievements screen; a confirmed report shows the notice pop-up for five seconds.
// Every operation asks the binding again whether the player is signed in. One instance serves the
// whole run: a second one (from another scene) removes itself, so no confirmation shows twice.
public class LeaderboardService : MonoBehaviour
{
    static LeaderboardService s_Instance;
    bool m_Subscribed;
    bool m_AchievementsLoaded;

    void Awake()
    {
        RegisterWithPersistentObject();
    }

    void Start()
    {
        if (s_Instance == this)
            StartService();
    }

    void OnDestroy()
    {
        if (m_Subscribed)
        {
            GameCenterManager.ReportAchievementFinishedEvent -= OnAchievementReported;
            GameCenterManager.PlayerAuthenticatedEvent -= OnSignedIn;
            m_Subscribed = false;
        }
        if (s_Instance == this)
            s_Instance = null;
    }

    public void RegisterWithPersistentObject()
    {
        if (s_Instance != null && s_Instance != this)
        {
            Debug.Log("LeaderboardService: a service is running already; this one removes itself");
            Destroy(this);
            return;
        }
        s_Instance = this;
        DontDestroyOnLoad(this);
        AchievementRecorder recorder = Recorder();
        if (recorder != null)
            recorder.SetLeaderboardObject(gameObject);
    }

    static AchievementRecorder Recorder()
    {
        GameObject holder = GameObject.FindWithTag(GameTags.AchievementStoreTag);
        return holder == null ? null : (AchievementRecorder)holder.GetComponent(typeof(AchievementRecorder));
    }

    public void StartService()
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs != null)
        {
            prefs.CheckInternet();
            if (!prefs.internetAvailable)
            {
                Debug.Log("LeaderboardService: offline; no sign-in in this run");
                return;
            }
        }
        Authenticate();
        LoadAchievements();
    }

    public void Authenticate()
    {
        if (!GameCenterBinding.IsGameCenterAvailable())
            return;
        if (!m_Subscribed)
        {
            GameCenterManager.ReportAchievementFinishedEvent += OnAchievementReported;
            GameCenterManager.PlayerAuthenticatedEvent += OnSignedIn;
            m_Subscribed = true;
        }
        Debug.Log("LeaderboardService: signing in");
        GameCenterBinding.AuthenticateLocalPlayer();
    }

    // The sign-in answers later, through the manager: the achievements load then, once.
    void OnSignedIn()
    {
        if (this == null)
            return;
        Debug.Log("LeaderboardService: signed in");
        LoadAchievements();
    }

    public void LoadAchievements()
    {
        if (m_AchievementsLoaded || !GameCenterBinding.IsPlayerAuthenticated())
            return;
        m_AchievementsLoaded = true;
        Debug.Log("LeaderboardService: loading the achievements");
        GameCenterBinding.GetAchievements();
        GameCenterBinding.RetrieveAchievementMetadata();
    }

    public void ResetAchievements()
    {
        if (GameCenterBinding.IsPlayerAuthenticated())
            GameCenterBinding.ResetAchievements();
    }

    public void ShowAchievements()
    {
        if (GameCenterBinding.IsPlayerAuthenticated())
            GameCenterBinding.ShowAchievements();
    }

    public void ReportAchievement(string identifier, float percent)
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs != null && !prefs.internetAvailable)
            return;
        if (!GameCenterBinding.IsPlayerAuthenticated())
            return;
        Debug.Log("LeaderboardService: reporting " + identifier);
        GameCenterBinding.ReportAchievement(identifier, percent);
    }

    // The same notice for every achievement; the identifier is not used.
    public void OnAchievementReported(string identifier)
    {
        if (this == null)
            return;
        ServiceLookup.ShowNotice(GameTexts.AchievementNoticeText, 5f);
    }
}
