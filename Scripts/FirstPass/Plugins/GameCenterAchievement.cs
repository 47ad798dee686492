using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// The player's progress in one achievement.
[ContractShell]
public class GameCenterAchievement
{
    public string identifier;
    public bool hidden;
    public bool completed;
    public DateTime lastReportedDate;
    public float percentComplete;

    public GameCenterAchievement(Hashtable table) { ContractShellAttribute.NotBuilt("GameCenterAchievement.GameCenterAchievement"); }
    public static List<GameCenterAchievement> FromJson(string json) { return ContractShellAttribute.NotBuilt<List<GameCenterAchievement>>("GameCenterAchievement.FromJson"); }
    public override string ToString() { return ContractShellAttribute.NotBuilt<string>("GameCenterAchievement.ToString"); }
}
