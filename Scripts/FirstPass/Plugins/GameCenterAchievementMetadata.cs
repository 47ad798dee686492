using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// The description of one achievement.
[ContractShell]
public class GameCenterAchievementMetadata
{
    public string identifier;
    public string achievedDescription;
    public string unachievedDescription;
    public string title;
    public bool hidden;
    public int maximumPoints;

    public GameCenterAchievementMetadata(Hashtable table) { ContractShellAttribute.NotBuilt("GameCenterAchievementMetadata.GameCenterAchievementMetadata"); }
    public static List<GameCenterAchievementMetadata> FromJson(string json) { return ContractShellAttribute.NotBuilt<List<GameCenterAchievementMetadata>>("GameCenterAchievementMetadata.FromJson"); }
    public override string ToString() { return ContractShellAttribute.NotBuilt<string>("GameCenterAchievementMetadata.ToString"); }
}
