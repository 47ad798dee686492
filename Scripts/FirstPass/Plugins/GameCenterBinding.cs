using System;
using System.Runtime.InteropServices;
using TalmarEngine;

// Calls the leaderboard and achievement service plug-in; off the device nothing is called and the
// queries answer false or the empty text. Answers arrive at GameCenterManager.
public static class GameCenterBinding
{
    [DllImport("__Internal")] static extern bool _gameCenterIsGameCenterAvailable();
    [DllImport("__Internal")] static extern void _gameCenterAuthenticateLocalPlayer();
    [DllImport("__Internal")] static extern bool _gameCenterIsPlayerAuthenticated();
    [DllImport("__Internal")] static extern string _gameCenterPlayerAlias();
    [DllImport("__Internal")] static extern string _gameCenterPlayerIdentifier();
    [DllImport("__Internal")] static extern bool _gameCenterIsUnderage();
    [DllImport("__Internal")] static extern void _gameCenterRetrieveFriends();
    [DllImport("__Internal")] static extern void _gameCenterLoadPlayerData(string playerIds);
    [DllImport("__Internal")] static extern void _gameCenterLoadLeaderboardLeaderboardTitles();
    [DllImport("__Internal")] static extern void _gameCenterReportScore(long score, string leaderboardId);
    [DllImport("__Internal")] static extern void _gameCenterShowLeaderboardWithTimeScope(int timeScope);
    [DllImport("__Internal")] static extern void _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId(int timeScope, string leaderboardId);
    [DllImport("__Internal")] static extern void _gameCenterRetrieveScores(bool friendsOnly, int timeScope, int start, int end);
    [DllImport("__Internal")] static extern void _gameCenterRetrieveScoresForLeaderboard(bool friendsOnly, int timeScope, int start, int end, string leaderboardId);
    [DllImport("__Internal")] static extern void _gameCenterRetrieveScoresForPlayerId(string playerId);
    [DllImport("__Internal")] static extern void _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(string playerId, string leaderboardId);
    [DllImport("__Internal")] static extern void _gameCenterReportAchievement(string identifier, float percentComplete);
    [DllImport("__Internal")] static extern void _gameCenterGetAchievements();
    [DllImport("__Internal")] static extern void _gameCenterResetAchievements();
    [DllImport("__Internal")] static extern void _gameCenterShowAchievements();
    [DllImport("__Internal")] static extern void _gameCenterRetrieveAchievementMetadata();
    [DllImport("__Internal")] static extern void _gameCenterShowCompletionBannerForAchievements();

    static bool On { get { return PluginPlatform.OnDevice; } }

    public static bool IsGameCenterAvailable()
    {
        return On && PluginPlatform.Call(nameof(_gameCenterIsGameCenterAvailable), _gameCenterIsGameCenterAvailable, false);
    }

    // Signs the player in; the plug-in answers playerDidAuthenticate, playerDidLogOut or
    // playerAuthenticationFailed, also later whenever the sign-in state changes.
    public static void AuthenticateLocalPlayer()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterAuthenticateLocalPlayer), _gameCenterAuthenticateLocalPlayer);
    }

    public static bool IsPlayerAuthenticated()
    {
        return On && PluginPlatform.Call(nameof(_gameCenterIsPlayerAuthenticated), _gameCenterIsPlayerAuthenticated, false);
    }

    public static string PlayerAlias()
    {
        return On ? PluginPlatform.Call(nameof(_gameCenterPlayerAlias), _gameCenterPlayerAlias, "") : "";
    }

    public static string PlayerIdentifier()
    {
        return On ? PluginPlatform.Call(nameof(_gameCenterPlayerIdentifier), _gameCenterPlayerIdentifier, "") : "";
    }

    public static bool IsUnderage()
    {
        return On && PluginPlatform.Call(nameof(_gameCenterIsUnderage), _gameCenterIsUnderage, false);
    }

    // When signed in: answers loadPlayerDataDidLoad or loadPlayerDataDidFail.
    public static void RetrieveFriends()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterRetrieveFriends), _gameCenterRetrieveFriends);
    }

    // The identifiers travel as one text joined by "," (the plug-in splits it there).
    public static void LoadPlayerData(string[] playerIdArray)
    {
        if (!On)
            return;
        string joined = JoinPlayerIds(playerIdArray);
        PluginPlatform.Call(nameof(_gameCenterLoadPlayerData), () => _gameCenterLoadPlayerData(joined));
    }

    public static string JoinPlayerIds(string[] playerIdArray)
    {
        return playerIdArray == null ? "" : string.Join(",", playerIdArray);
    }

    public static void LoadLeaderboardTitles()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterLoadLeaderboardLeaderboardTitles), _gameCenterLoadLeaderboardLeaderboardTitles);
    }

    // Reports in the background; answers reportScoreDidFinish or reportScoreDidFail with the
    // leaderboard identifier.
    public static void ReportScore(long score, string leaderboardId)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterReportScore), () => _gameCenterReportScore(score, leaderboardId));
    }

    // Time scopes: 0 today, 1 this week, 2 all time.
    public static void ShowLeaderboardWithTimeScope(int timeScope)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterShowLeaderboardWithTimeScope), () => _gameCenterShowLeaderboardWithTimeScope(timeScope));
    }

    public static void ShowLeaderboardWithTimeScopeAndLeaderboardId(int timeScope, string leaderboardId)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId), () => _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId(timeScope, leaderboardId));
    }

    // Ranks count from 1; answers retrieveScoresDidLoad or retrieveScoresDidFail.
    public static void RetrieveScores(bool friendsOnly, int timeScope, int start, int end)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterRetrieveScores), () => _gameCenterRetrieveScores(friendsOnly, timeScope, start, end));
    }

    public static void RetrieveScoresForLeaderboard(bool friendsOnly, int timeScope, int start, int end, string leaderboardId)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterRetrieveScoresForLeaderboard), () => _gameCenterRetrieveScoresForLeaderboard(friendsOnly, timeScope, start, end, leaderboardId));
    }

    public static void RetrieveScoresForPlayerId(string playerId)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterRetrieveScoresForPlayerId), () => _gameCenterRetrieveScoresForPlayerId(playerId));
    }

    public static void RetrieveScoresForPlayerIdAndLeaderboard(string playerId, string leaderboardId)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterRetrieveScoresForPlayerIdAndLeaderboard), () => _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(playerId, leaderboardId));
    }

    // Percent complete from 0 to 100; answers reportAchievementDidFinish with the identifier or
    // reportAchievementDidFail.
    public static void ReportAchievement(string identifier, float percentComplete)
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterReportAchievement), () => _gameCenterReportAchievement(identifier, percentComplete));
    }

    public static void GetAchievements()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterGetAchievements), _gameCenterGetAchievements);
    }

    public static void ResetAchievements()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterResetAchievements), _gameCenterResetAchievements);
    }

    public static void ShowAchievements()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterShowAchievements), _gameCenterShowAchievements);
    }

    public static void RetrieveAchievementMetadata()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterRetrieveAchievementMetadata), _gameCenterRetrieveAchievementMetadata);
    }

    public static void ShowCompletionBannerForAchievements()
    {
        if (On) PluginPlatform.Call(nameof(_gameCenterShowCompletionBannerForAchievements), _gameCenterShowCompletionBannerForAchievements);
    }
}
