using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// One score of a leaderboard.
[ContractShell]
public class GameCenterScore
{
    public string category;
    public string formattedValue;
    public string playerId;
    public string alias;
    public int value;
    public DateTime date;
    public int rank;
    public bool isFriend;

    public GameCenterScore(Hashtable table) { ContractShellAttribute.NotBuilt("GameCenterScore.GameCenterScore"); }
    public static List<GameCenterScore> FromJson(string json) { return ContractShellAttribute.NotBuilt<List<GameCenterScore>>("GameCenterScore.FromJson"); }
    public override string ToString() { return ContractShellAttribute.NotBuilt<string>("GameCenterScore.ToString"); }
}
