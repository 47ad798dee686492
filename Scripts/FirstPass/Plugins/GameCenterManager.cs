using System;
using System.Collections.Generic;
using TalmarEngine;

// Receives the leaderboard and achievement service plug-in's answers on the object
// "GameCenterManager", turns the JSON payloads into lists of records and raises them as events; it
// survives level loads. A list payload that cannot be read is dropped with one log line.
public class GameCenterManager : MonoBehaviour
{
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

    public void Awake()
    {
        gameObject.name = "GameCenterManager";
        DontDestroyOnLoad(gameObject);
    }

    public void loadPlayerDataDidFail(string message) { LoadPlayerDataFailedEvent?.Invoke(message); }
    public void playerAuthenticationFailed(string message) { PlayerFailedToAuthenticateEvent?.Invoke(message); }
    public void loadCategoryTitlesDidFail(string message) { LoadCategoryTitlesFailedEvent?.Invoke(message); }
    public void reportScoreDidFail(string message) { ReportScoreFailedEvent?.Invoke(message); }
    public void reportScoreDidFinish(string message) { ReportScoreFinishedEvent?.Invoke(message); }
    public void retrieveScoresDidFail(string message) { RetrieveScoresFailedEvent?.Invoke(message); }
    public void retrieveScoresForPlayerIdDidFail(string message) { RetrieveScoresForPlayerIdFailedEvent?.Invoke(message); }
    public void reportAchievementDidFail(string message) { ReportAchievementFailedEvent?.Invoke(message); }
    public void reportAchievementDidFinish(string message) { ReportAchievementFinishedEvent?.Invoke(message); }
    public void loadAchievementsDidFail(string message) { LoadAchievementsFailedEvent?.Invoke(message); }
    public void resetAchievementsDidFail(string message) { ResetAchievementsFailedEvent?.Invoke(message); }
    public void retrieveAchievementsMetaDataDidFail(string message) { RetrieveAchievementMetadataFailedEvent?.Invoke(message); }

    // The alias that comes with the sign-in is not passed on.
    public void playerDidAuthenticate(string message) { PlayerAuthenticatedEvent?.Invoke(); }
    public void playerDidLogOut(string message) { PlayerLoggedOutEvent?.Invoke(); }
    public void resetAchievementsDidFinish(string message) { ResetAchievementsFinishedEvent?.Invoke(); }

    public void loadPlayerDataDidLoad(string message)
    {
        Raise(PlayerDataLoadedEvent, GameCenterPlayer.FromJson(message, "GameCenterManager.loadPlayerDataDidLoad"));
    }

    public void categoriesDidLoad(string message)
    {
        Raise(CategoriesLoadedEvent, GameCenterLeaderboard.FromJson(message, "GameCenterManager.categoriesDidLoad"));
    }

    public void retrieveScoresDidLoad(string message)
    {
        Raise(ScoresLoadedEvent, GameCenterScore.FromJson(message, "GameCenterManager.retrieveScoresDidLoad"));
    }

    public void retrieveScoresForPlayerIdDidLoad(string message)
    {
        Raise(ScoresForPlayerIdLoadedEvent, GameCenterScore.FromJson(message, "GameCenterManager.retrieveScoresForPlayerIdDidLoad"));
    }

    public void achievementsDidLoad(string message)
    {
        Raise(AchievementsLoadedEvent, GameCenterAchievement.FromJson(message, "GameCenterManager.achievementsDidLoad"));
    }

    public void achievementMetadataDidLoad(string message)
    {
        Raise(AchievementMetadataLoadedEvent, GameCenterAchievementMetadata.FromJson(message, "GameCenterManager.achievementMetadataDidLoad"));
    }



    // A refused payload (null) has been logged by its reader and raises nothing.
    static void Raise<T>(Action<List<T>> handlers, List<T> list)
    {
        if (list != null && handlers != null)
            handlers(list);
    }
}
