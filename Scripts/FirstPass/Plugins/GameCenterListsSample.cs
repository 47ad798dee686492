using System;
using System.Collections.Generic;
using TalmarEngine;

// A sample that keeps the latest loaded leaderboards and achievement descriptions.
public class GameCenterListsSample : MonoBehaviour
{
    [NonSerialized] public List<GameCenterLeaderboard> leaderboards;
    [NonSerialized] public List<GameCenterAchievementMetadata> achievementMetadata;

    public void Start()
    {
        GameCenterManager.CategoriesLoadedEvent += OnCategoriesLoaded;
        GameCenterManager.AchievementMetadataLoadedEvent += OnAchievementMetadataLoaded;
    }

    // A destroyed sample leaves no handler behind on the class-wide events.
    public void OnDestroy()
    {
        GameCenterManager.CategoriesLoadedEvent -= OnCategoriesLoaded;
        GameCenterManager.AchievementMetadataLoadedEvent -= OnAchievementMetadataLoaded;
    }

    void OnCategoriesLoaded(List<GameCenterLeaderboard> list) { leaderboards = list; }
    void OnAchievementMetadataLoaded(List<GameCenterAchievementMetadata> list) { achievementMetadata = list; }
}
