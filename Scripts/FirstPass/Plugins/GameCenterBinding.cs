using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Calls the leaderboard and achievement service plug-in; off the device nothing is called.
[ContractShell]
public static class GameCenterBinding
{
    public static bool IsGameCenterAvailable() { return ContractShellAttribute.NotBuilt<bool>("GameCenterBinding.IsGameCenterAvailable"); }
    public static void AuthenticateLocalPlayer() { ContractShellAttribute.NotBuilt("GameCenterBinding.AuthenticateLocalPlayer"); }
    public static bool IsPlayerAuthenticated() { return ContractShellAttribute.NotBuilt<bool>("GameCenterBinding.IsPlayerAuthenticated"); }
    public static string PlayerAlias() { return ContractShellAttribute.NotBuilt<string>("GameCenterBinding.PlayerAlias"); }
    public static string PlayerIdentifier() { return ContractShellAttribute.NotBuilt<string>("GameCenterBinding.PlayerIdentifier"); }
    public static bool IsUnderage() { return ContractShellAttribute.NotBuilt<bool>("GameCenterBinding.IsUnderage"); }
    public static void RetrieveFriends() { ContractShellAttribute.NotBuilt("GameCenterBinding.RetrieveFriends"); }
    public static void LoadPlayerData(string[] playerIdArray) { ContractShellAttribute.NotBuilt("GameCenterBinding.LoadPlayerData"); }
    public static void LoadLeaderboardTitles() { ContractShellAttribute.NotBuilt("GameCenterBinding.LoadLeaderboardTitles"); }
    public static void ReportScore(long score, string leaderboardId) { ContractShellAttribute.NotBuilt("GameCenterBinding.ReportScore"); }
    public static void ShowLeaderboardWithTimeScope(int timeScope) { ContractShellAttribute.NotBuilt("GameCenterBinding.ShowLeaderboardWithTimeScope"); }
    public static void ShowLeaderboardWithTimeScopeAndLeaderboardId(int timeScope, string leaderboardId) { ContractShellAttribute.NotBuilt("GameCenterBinding.ShowLeaderboardWithTimeScopeAndLeaderboardId"); }
    public static void RetrieveScores(bool friendsOnly, int timeScope, int start, int end) { ContractShellAttribute.NotBuilt("GameCenterBinding.RetrieveScores"); }
    public static void RetrieveScoresForLeaderboard(bool friendsOnly, int timeScope, int start, int end, string leaderboardId) { ContractShellAttribute.NotBuilt("GameCenterBinding.RetrieveScoresForLeaderboard"); }
    public static void RetrieveScoresForPlayerId(string playerId) { ContractShellAttribute.NotBuilt("GameCenterBinding.RetrieveScoresForPlayerId"); }
    public static void RetrieveScoresForPlayerIdAndLeaderboard(string playerId, string leaderboardId) { ContractShellAttribute.NotBuilt("GameCenterBinding.RetrieveScoresForPlayerIdAndLeaderboard"); }
    public static void ReportAchievement(string identifier, float percentComplete) { ContractShellAttribute.NotBuilt("GameCenterBinding.ReportAchievement"); }
    public static void GetAchievements() { ContractShellAttribute.NotBuilt("GameCenterBinding.GetAchievements"); }
    public static void ResetAchievements() { ContractShellAttribute.NotBuilt("GameCenterBinding.ResetAchievements"); }
    public static void ShowAchievements() { ContractShellAttribute.NotBuilt("GameCenterBinding.ShowAchievements"); }
    public static void RetrieveAchievementMetadata() { ContractShellAttribute.NotBuilt("GameCenterBinding.RetrieveAchievementMetadata"); }
    public static void ShowCompletionBannerForAchievements() { ContractShellAttribute.NotBuilt("GameCenterBinding.ShowCompletionBannerForAchievements"); }
}
