using System.Collections.Generic;
using TalmarEngine;

// The inert facade over the social service: its configuration texts and the three records through
// which users, achievements and scores are exchanged. Every operation returns at once; queries
// answer default records or new empty lists. The game's working leaderboard path is
// LeaderboardService.
public class OpenFeintController : MonoBehaviour
{
    public static string configA;
    public static string configB;
    public static string configC;
    public static string configD;
    public static int configCount;

    static OpenFeintController()
    {
        configA = GameTexts.SocialConfigA;
        configB = GameTexts.SocialConfigB;
        configC = GameTexts.SocialConfigC;
        configD = GameTexts.SocialConfigD;
        configCount = 4;
    }

    // The records' fields in the native order (no native code exchanges them in this player).
    public struct User
    {
        public string userId;
        public bool flagA;
        public bool flagB;
        public int count;
        public string textA;
        public string textB;
        public double valueA;
        public double valueB;
        public string textC;
        public bool flagC;
        public string textD;
        public string textE;
        public bool flagD;
        public bool flagE;
    }

    public struct Achievement
    {
        public long id;
        public string title;
        public string text;
        public float progress;
        public bool flagA;
        public bool flagB;
        public int valueA;
        public int valueB;
        public bool flagC;
    }

    public struct Score
    {
        public string text;
        public double valueA;
        public int countA;
        public double valueB;
        public int countB;
        public long id;
        public string textB;
        public bool flag;
    }

    // Notifications.
    public static void OnDashboardWillAppear() { }
    public static void OnDashboardDidAppear() { }
    public static void OnDashboardWillDisappear() { }
    public static void OnDashboardDidDisappear() { }
    public static void OnUserLoggedIn(object user) { }
    public static void OnUserLoggedOut(object user) { }
    public static void OnNotificationShown(object notification) { }

    public static User DefaultUser() { return new User { userId = GameTexts.SocialDefaultUser }; }
    public static List<User> UserList() { return new List<User>(); }
    public static Achievement DefaultAchievement(object ignored) { return new Achievement { id = -1 }; }
    public static List<Achievement> AchievementList() { return new List<Achievement>(); }

    // Requests.
    public static void UnlockAchievement(string id) { }
    public static void UpdateAchievementProgress(string id, float progress) { }
    public static void SubmitScore(string board, long score) { }
    public static void SubmitScoreWithText(string board, long score, string text) { }
    public static void SubmitScoreWithTextSilently(string board, long score, string text, bool silent) { }

    public static List<Score> ScoreList() { return new List<Score>(); }
    public static List<Score> ScoreListForBoard(string board) { return new List<Score>(); }
    public static List<Score> ScoreListForBoardPage(string board, int page, bool friendsOnly) { return new List<Score>(); }
    public static Score DefaultScore(object ignored) { return new Score(); }
}
