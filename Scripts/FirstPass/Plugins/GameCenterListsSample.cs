using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A sample that keeps the last loaded leaderboards and achievement descriptions.
[ContractShell]
public class GameCenterListsSample : MonoBehaviour
{
    [NonSerialized] public List<GameCenterLeaderboard> leaderboards;
    [NonSerialized] public List<GameCenterAchievementMetadata> achievementMetadata;

    public void Start() { ContractShellAttribute.NotBuilt("GameCenterListsSample.Start"); }
}
