using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A leaderboard's identifier and title.
[ContractShell]
public class GameCenterLeaderboard
{
    public string title;
    public string leaderboardId;

    public GameCenterLeaderboard(string title, string leaderboardId) { ContractShellAttribute.NotBuilt("GameCenterLeaderboard.GameCenterLeaderboard"); }
    public static List<GameCenterLeaderboard> FromJson(string json) { return ContractShellAttribute.NotBuilt<List<GameCenterLeaderboard>>("GameCenterLeaderboard.FromJson"); }
    public override string ToString() { return ContractShellAttribute.NotBuilt<string>("GameCenterLeaderboard.ToString"); }
}
