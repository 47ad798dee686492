using System.Globalization;
using TalmarEngine;

// Records each achievement once in the preferences, reports it to the game service through the
// leaderboard service, rewards it with credits and refreshes the credits label. It also owns the
// menu's achievements button: a tap opens the service's achievements screen when online, else a
// short notice.
public class AchievementRecorder : MonoBehaviour
{
    public GameObject achievementsButton;
    public GameObject leaderboardObject;
    public Material buttonMaterial;

    // How many achievements were recorded in this run (the play log shows it).
    public static int recordedThisRun;

    void Awake()
    {
        KeepAlive();
    }

    void Start()
    {
        Init();
    }

    // A recorded achievement is saved at the end of its frame, with or without a progress store.
    void LateUpdate()
    {
        GamePrefs.SaveDueProgress();
    }

    static AchievementRecorder s_Kept;

    // Kept across level loads; the copy that loading the first scene again brings is dropped.
    public void KeepAlive()
    {
        if (s_Kept != null && s_Kept != this)
        {
            Destroy(gameObject);
            return;
        }
        s_Kept = this;
        DontDestroyOnLoad(gameObject);
    }
    public void SetLeaderboardObject(GameObject value) { leaderboardObject = value; }

    public void Init()
    {
        IUIObject control = achievementsButton == null ? null : (IUIObject)achievementsButton.GetComponent(typeof(IUIObject));
        if (control != null)
            control.AddInputDelegate(OnAchievementsButton);
    }

    public void RestoreButtonMaterial()
    {
        if (achievementsButton != null && buttonMaterial != null && achievementsButton.renderer != null)
            achievementsButton.renderer.material = buttonMaterial;
    }

    LeaderboardService Leaderboard()
    {
        return leaderboardObject == null ? null : (LeaderboardService)leaderboardObject.GetComponent(typeof(LeaderboardService));
    }

    public void OnAchievementsButton(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs != null)
        {
            prefs.CheckInternet();
            if (!prefs.internetAvailable)
            {
                ServiceLookup.ShowNotice(GameTexts.NoConnectionText, 5f);
                return;
            }
        }
        LeaderboardService service = Leaderboard();
        if (service != null)
            service.ShowAchievements();
    }

    public static string KeyOf(int id)
    {
        return GameTexts.AchievementKeyPrefix + id.ToString(CultureInfo.InvariantCulture);
    }

    // Recorded once per device: the key is written before the report, so an achievement without a
    // service to report to is still recorded and not retried.
    public void UnlockAchievement(int id)
    {
        string key = KeyOf(id);
        if (PlayerPrefs.HasKey(key))
            return;
        PlayerPrefs.SetInt(key, 1);
        GamePrefs.SaveProgressSoon();
        recordedThisRun++;
        Debug.Log("AchievementRecorder: achievement " + id + " recorded");
        LeaderboardService service = Leaderboard();
        if (service != null)
            service.ReportAchievement(id.ToString(CultureInfo.InvariantCulture), 100f);
        GameObject label = GameObject.FindWithTag(GameTags.MoneyLabelTag);
        GamePrefs prefs = ServiceLookup.Prefs();
        if (label == null || prefs == null)
            return;
        prefs.AddCredits(GameTexts.AchievementReward);
        // The report may have reached scripts that removed the label: look again.
        if (label == null)
            return;
        var pulse = (ScalePulse)label.GetComponent(typeof(ScalePulse));
        if (pulse != null)
            pulse.SetPulsing(true, true);
        var text = (SpriteText)label.GetComponent(typeof(SpriteText));
        if (text != null)
            text.Text = MoneyLabel.CreditsText(prefs.credits);
    }
}
