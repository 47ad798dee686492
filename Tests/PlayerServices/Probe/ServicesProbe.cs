using TalmarEngine;

// Points the scene's services at the loopback server that TALMAR_SERVICES_URL names (before they
// start), makes this scene the title scene, asks the offer wall for points once the scene runs,
// reports an achievement once signed in, logs what the services answer ("ServicesProbe …") and
// quits when it has seen the sign-in's outcome and the report's, or after its frame limit.
public class ServicesProbe : MonoBehaviour
{
    const string AddressSetting = "TALMAR_SERVICES_URL";
    const int FrameLimit = 240;

    public PromotionLoader loader;
    public OfferWallService offerWall;
    public LeaderboardService leaderboard;
    int frames;
    bool signInSettled;
    bool reported;
    bool reportSettled;

    void Awake()
    {
        string server = TestSettings.Get(AddressSetting) ?? "";
        loader.configUrl = server.Length > 0 ? server + "/promo" : "";
        loader.titleScene = Application.loadedLevelName;
        offerWall.queryUrl = server.Length > 0 ? server + "/query" : "";
        offerWall.awardUrl = server.Length > 0 ? server + "/award" : "";
        GameCenterManager.PlayerAuthenticatedEvent += OnSignedIn;
        GameCenterManager.PlayerFailedToAuthenticateEvent += OnSignInFailed;
        GameCenterManager.AchievementsLoadedEvent += OnAchievementsLoaded;
        GameCenterManager.ReportAchievementFinishedEvent += OnReported;
        GameCenterManager.ReportAchievementFailedEvent += OnReportFailed;
    }

    void OnDestroy()
    {
        GameCenterManager.PlayerAuthenticatedEvent -= OnSignedIn;
        GameCenterManager.PlayerFailedToAuthenticateEvent -= OnSignInFailed;
        GameCenterManager.AchievementsLoadedEvent -= OnAchievementsLoaded;
        GameCenterManager.ReportAchievementFinishedEvent -= OnReported;
        GameCenterManager.ReportAchievementFailedEvent -= OnReportFailed;
    }

    void Update()
    {
        frames++;
        if (frames == 2)
            offerWall.CheckPoints();
        // A report is tried at frame 30 whether or not the sign-in succeeded.
        if (frames == 30 && !reported)
        {
            reported = true;
            leaderboard.ReportAchievement("1143412", 100f);
            if (!GameCenterBinding.IsPlayerAuthenticated())
                reportSettled = true;
        }
        if ((signInSettled && reportSettled && frames > 60) || frames >= FrameLimit)
        {
            Debug.Log("ServicesProbe done at frame " + frames + ", credits " + Credits());
            Application.Quit();
        }
    }

    static string Credits()
    {
        GameObject holder = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = holder == null ? null : (GamePrefs)holder.GetComponent(typeof(GamePrefs));
        return prefs == null ? "-" : prefs.credits.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    void OnSignedIn() { signInSettled = true; Debug.Log("ServicesProbe signed in"); }
    void OnSignInFailed(string error) { signInSettled = true; Debug.Log("ServicesProbe sign-in failed"); }
    void OnAchievementsLoaded(System.Collections.Generic.List<GameCenterAchievement> list) { Debug.Log("ServicesProbe achievements loaded"); }
    void OnReported(string id) { reportSettled = true; Debug.Log("ServicesProbe report confirmed"); }
    void OnReportFailed(string error) { reportSettled = true; Debug.Log("ServicesProbe report failed"); }
}
