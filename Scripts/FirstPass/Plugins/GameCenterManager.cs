using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Receives the leaderboard and achievement service plug-in's answers.
[ContractShell]
public class GameCenterManager : MonoBehaviour
{
#pragma warning disable 67
    public static event Action<string> LoadPlayerDataFailedEvent;
    public static event Action<List<GameCenterPlayer>> PlayerDataLoadedEvent;
    public static event Action PlayerAuthenticatedEvent;
    public static event Action<string> PlayerFailedToAuthenticateEvent;
    public static event Action PlayerLoggedOutEvent;
    public static event Action<string> LoadCategoryTitlesFailedEvent;
    public static event Action<List<GameCenterLeaderboard>> CategoriesLoadedEvent;
    public static event Action<string> ReportScoreFailedEvent;
    public static event Action<string> ReportScoreFinishedEvent;
    public static event Action<string> RetrieveScoresFailedEvent;
    public static event Action<List<GameCenterScore>> ScoresLoadedEvent;
    public static event Action<string> RetrieveScoresForPlayerIdFailedEvent;
    public static event Action<List<GameCenterScore>> ScoresForPlayerIdLoadedEvent;
    public static event Action<string> ReportAchievementFailedEvent;
    public static event Action<string> ReportAchievementFinishedEvent;
    public static event Action<string> LoadAchievementsFailedEvent;
    public static event Action<List<GameCenterAchievement>> AchievementsLoadedEvent;
    public static event Action<string> ResetAchievementsFailedEvent;
    public static event Action ResetAchievementsFinishedEvent;
    public static event Action<string> RetrieveAchievementMetadataFailedEvent;
    public static event Action<List<GameCenterAchievementMetadata>> AchievementMetadataLoadedEvent;
#pragma warning restore 67

    public void Awake() { ContractShellAttribute.NotBuilt("GameCenterManager.Awake"); }
    public void loadPlayerDataDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.loadPlayerDataDidFail"); }
    public void loadPlayerDataDidLoad(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.loadPlayerDataDidLoad"); }
    public void playerDidAuthenticate(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.playerDidAuthenticate"); }
    public void playerAuthenticationFailed(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.playerAuthenticationFailed"); }
    public void playerDidLogOut(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.playerDidLogOut"); }
    public void loadCategoryTitlesDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.loadCategoryTitlesDidFail"); }
    public void categoriesDidLoad(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.categoriesDidLoad"); }
    public void reportScoreDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.reportScoreDidFail"); }
    public void reportScoreDidFinish(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.reportScoreDidFinish"); }
    public void retrieveScoresDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.retrieveScoresDidFail"); }
    public void retrieveScoresDidLoad(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.retrieveScoresDidLoad"); }
    public void retrieveScoresForPlayerIdDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.retrieveScoresForPlayerIdDidFail"); }
    public void retrieveScoresForPlayerIdDidLoad(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.retrieveScoresForPlayerIdDidLoad"); }
    public void reportAchievementDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.reportAchievementDidFail"); }
    public void reportAchievementDidFinish(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.reportAchievementDidFinish"); }
    public void loadAchievementsDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.loadAchievementsDidFail"); }
    public void achievementsDidLoad(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.achievementsDidLoad"); }
    public void resetAchievementsDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.resetAchievementsDidFail"); }
    public void resetAchievementsDidFinish(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.resetAchievementsDidFinish"); }
    public void retrieveAchievementsMetaDataDidFail(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.retrieveAchievementsMetaDataDidFail"); }
    public void achievementMetadataDidLoad(string message) { ContractShellAttribute.NotBuilt("GameCenterManager.achievementMetadataDidLoad"); }
}
