using System;
using System.Collections.Generic;
using TalmarEngine;

// A sample listener that logs every answer of the leaderboard and achievement service while it is
// enabled: one line per answer, and for a list one line per element (its description) only.
public class GameCenterEventListener : MonoBehaviour
{
    public void OnEnable()
    {
        GameCenterManager.LoadPlayerDataFailedEvent += LoadPlayerDataFailedHandler;
        GameCenterManager.PlayerDataLoadedEvent += PlayerDataLoadedHandler;
        GameCenterManager.PlayerAuthenticatedEvent += PlayerAuthenticatedHandler;
        GameCenterManager.PlayerFailedToAuthenticateEvent += PlayerFailedToAuthenticateHandler;
        GameCenterManager.PlayerLoggedOutEvent += PlayerLoggedOutHandler;
        GameCenterManager.LoadCategoryTitlesFailedEvent += LoadCategoryTitlesFailedHandler;
        GameCenterManager.CategoriesLoadedEvent += CategoriesLoadedHandler;
        GameCenterManager.ReportScoreFailedEvent += ReportScoreFailedHandler;
        GameCenterManager.ReportScoreFinishedEvent += ReportScoreFinishedHandler;
        GameCenterManager.RetrieveScoresFailedEvent += RetrieveScoresFailedHandler;
        GameCenterManager.ScoresLoadedEvent += ScoresLoadedHandler;
        GameCenterManager.RetrieveScoresForPlayerIdFailedEvent += RetrieveScoresForPlayerIdFailedHandler;
        GameCenterManager.ScoresForPlayerIdLoadedEvent += ScoresForPlayerIdLoadedHandler;
        GameCenterManager.ReportAchievementFailedEvent += ReportAchievementFailedHandler;
        GameCenterManager.ReportAchievementFinishedEvent += ReportAchievementFinishedHandler;
        GameCenterManager.LoadAchievementsFailedEvent += LoadAchievementsFailedHandler;
        GameCenterManager.AchievementsLoadedEvent += AchievementsLoadedHandler;
        GameCenterManager.ResetAchievementsFailedEvent += ResetAchievementsFailedHandler;
        GameCenterManager.ResetAchievementsFinishedEvent += ResetAchievementsFinishedHandler;
        GameCenterManager.RetrieveAchievementMetadataFailedEvent += RetrieveAchievementMetadataFailedHandler;
        GameCenterManager.AchievementMetadataLoadedEvent += AchievementMetadataLoadedHandler;
    }

    public void OnDisable()
    {
        GameCenterManager.LoadPlayerDataFailedEvent -= LoadPlayerDataFailedHandler;
        GameCenterManager.PlayerDataLoadedEvent -= PlayerDataLoadedHandler;
        GameCenterManager.PlayerAuthenticatedEvent -= PlayerAuthenticatedHandler;
        GameCenterManager.PlayerFailedToAuthenticateEvent -= PlayerFailedToAuthenticateHandler;
        GameCenterManager.PlayerLoggedOutEvent -= PlayerLoggedOutHandler;
        GameCenterManager.LoadCategoryTitlesFailedEvent -= LoadCategoryTitlesFailedHandler;
        GameCenterManager.CategoriesLoadedEvent -= CategoriesLoadedHandler;
        GameCenterManager.ReportScoreFailedEvent -= ReportScoreFailedHandler;
        GameCenterManager.ReportScoreFinishedEvent -= ReportScoreFinishedHandler;
        GameCenterManager.RetrieveScoresFailedEvent -= RetrieveScoresFailedHandler;
        GameCenterManager.ScoresLoadedEvent -= ScoresLoadedHandler;
        GameCenterManager.RetrieveScoresForPlayerIdFailedEvent -= RetrieveScoresForPlayerIdFailedHandler;
        GameCenterManager.ScoresForPlayerIdLoadedEvent -= ScoresForPlayerIdLoadedHandler;
        GameCenterManager.ReportAchievementFailedEvent -= ReportAchievementFailedHandler;
        GameCenterManager.ReportAchievementFinishedEvent -= ReportAchievementFinishedHandler;
        GameCenterManager.LoadAchievementsFailedEvent -= LoadAchievementsFailedHandler;
        GameCenterManager.AchievementsLoadedEvent -= AchievementsLoadedHandler;
        GameCenterManager.ResetAchievementsFailedEvent -= ResetAchievementsFailedHandler;
        GameCenterManager.ResetAchievementsFinishedEvent -= ResetAchievementsFinishedHandler;
        GameCenterManager.RetrieveAchievementMetadataFailedEvent -= RetrieveAchievementMetadataFailedHandler;
        GameCenterManager.AchievementMetadataLoadedEvent -= AchievementMetadataLoadedHandler;
    }

    public void LoadPlayerDataFailedHandler(string text) { Debug.Log("Loading player data failed: " + text); }
    public void PlayerDataLoadedHandler(List<GameCenterPlayer> items) { LogEach(items); }
    public void PlayerAuthenticatedHandler() { Debug.Log("Player signed in"); }
    public void PlayerFailedToAuthenticateHandler(string text) { Debug.Log("Player sign-in failed: " + text); }
    public void PlayerLoggedOutHandler() { Debug.Log("Player signed out"); }
    public void LoadCategoryTitlesFailedHandler(string text) { Debug.Log("Loading leaderboard titles failed: " + text); }
    public void CategoriesLoadedHandler(List<GameCenterLeaderboard> items) { LogEach(items); }
    public void ReportScoreFailedHandler(string text) { Debug.Log("Score report failed for leaderboard: " + text); }
    public void ReportScoreFinishedHandler(string text) { Debug.Log("Score reported for leaderboard: " + text); }
    public void RetrieveScoresFailedHandler(string text) { Debug.Log("Loading scores failed: " + text); }
    public void ScoresLoadedHandler(List<GameCenterScore> items) { LogEach(items); }
    public void RetrieveScoresForPlayerIdFailedHandler(string text) { Debug.Log("Loading the player's scores failed: " + text); }
    public void ScoresForPlayerIdLoadedHandler(List<GameCenterScore> items) { LogEach(items); }
    public void ReportAchievementFailedHandler(string text) { Debug.Log("Achievement report failed: " + text); }
    public void ReportAchievementFinishedHandler(string text) { Debug.Log("Achievement reported: " + text); }
    public void LoadAchievementsFailedHandler(string text) { Debug.Log("Loading achievements failed: " + text); }
    public void AchievementsLoadedHandler(List<GameCenterAchievement> items) { LogEach(items); }
    public void ResetAchievementsFailedHandler(string text) { Debug.Log("Resetting achievements failed: " + text); }
    public void ResetAchievementsFinishedHandler() { Debug.Log("Achievements reset"); }
    public void RetrieveAchievementMetadataFailedHandler(string text) { Debug.Log("Loading achievement descriptions failed: " + text); }
    public void AchievementMetadataLoadedHandler(List<GameCenterAchievementMetadata> items) { LogEach(items); }

    static void LogEach<T>(List<T> items)
    {
        foreach (T item in items)
            Debug.Log(item);
    }
}
