using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A player as the leaderboard service reports it.
[ContractShell]
public class GameCenterPlayer
{
    public string playerId;
    public string alias;
    public bool isFriend;

    public GameCenterPlayer(Hashtable table) { ContractShellAttribute.NotBuilt("GameCenterPlayer.GameCenterPlayer"); }
    public static List<GameCenterPlayer> FromJson(string json) { return ContractShellAttribute.NotBuilt<List<GameCenterPlayer>>("GameCenterPlayer.FromJson"); }
    public override string ToString() { return ContractShellAttribute.NotBuilt<string>("GameCenterPlayer.ToString"); }
}
