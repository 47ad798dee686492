using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A sample listener that logs every answer of the leaderboard and achievement service.
[ContractShell]
public class GameCenterEventListener : MonoBehaviour
{
    public void OnEnable() { ContractShellAttribute.NotBuilt("GameCenterEventListener.OnEnable"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("GameCenterEventListener.OnDisable"); }
    public void LoadPlayerDataFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.LoadPlayerDataFailedHandler"); }
    public void PlayerDataLoadedHandler(List<GameCenterPlayer> items) { ContractShellAttribute.NotBuilt("GameCenterEventListener.PlayerDataLoadedHandler"); }
    public void PlayerAuthenticatedHandler() { ContractShellAttribute.NotBuilt("GameCenterEventListener.PlayerAuthenticatedHandler"); }
    public void PlayerFailedToAuthenticateHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.PlayerFailedToAuthenticateHandler"); }
    public void PlayerLoggedOutHandler() { ContractShellAttribute.NotBuilt("GameCenterEventListener.PlayerLoggedOutHandler"); }
    public void LoadCategoryTitlesFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.LoadCategoryTitlesFailedHandler"); }
    public void CategoriesLoadedHandler(List<GameCenterLeaderboard> items) { ContractShellAttribute.NotBuilt("GameCenterEventListener.CategoriesLoadedHandler"); }
    public void ReportScoreFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.ReportScoreFailedHandler"); }
    public void ReportScoreFinishedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.ReportScoreFinishedHandler"); }
    public void RetrieveScoresFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.RetrieveScoresFailedHandler"); }
    public void ScoresLoadedHandler(List<GameCenterScore> items) { ContractShellAttribute.NotBuilt("GameCenterEventListener.ScoresLoadedHandler"); }
    public void RetrieveScoresForPlayerIdFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.RetrieveScoresForPlayerIdFailedHandler"); }
    public void ScoresForPlayerIdLoadedHandler(List<GameCenterScore> items) { ContractShellAttribute.NotBuilt("GameCenterEventListener.ScoresForPlayerIdLoadedHandler"); }
    public void ReportAchievementFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.ReportAchievementFailedHandler"); }
    public void ReportAchievementFinishedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.ReportAchievementFinishedHandler"); }
    public void LoadAchievementsFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.LoadAchievementsFailedHandler"); }
    public void AchievementsLoadedHandler(List<GameCenterAchievement> items) { ContractShellAttribute.NotBuilt("GameCenterEventListener.AchievementsLoadedHandler"); }
    public void ResetAchievementsFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.ResetAchievementsFailedHandler"); }
    public void ResetAchievementsFinishedHandler() { ContractShellAttribute.NotBuilt("GameCenterEventListener.ResetAchievementsFinishedHandler"); }
    public void RetrieveAchievementMetadataFailedHandler(string text) { ContractShellAttribute.NotBuilt("GameCenterEventListener.RetrieveAchievementMetadataFailedHandler"); }
    public void AchievementMetadataLoadedHandler(List<GameCenterAchievementMetadata> items) { ContractShellAttribute.NotBuilt("GameCenterEventListener.AchievementMetadataLoadedHandler"); }
}
