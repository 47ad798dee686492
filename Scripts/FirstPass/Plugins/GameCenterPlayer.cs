using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// A player as the leaderboard service reports it.
public class GameCenterPlayer
{
    public string playerId;
    public string alias;
    public bool isFriend;

    // One element of a decoded payload; throws PayloadException for a value of the wrong kind.
    public GameCenterPlayer(Hashtable table)
    {
        playerId = PluginPayload.Text(table, "playerId", playerId);
        alias = PluginPayload.Text(table, "alias", alias);
        isFriend = PluginPayload.Flag(table, "isFriend", isFriend);
    }

    // The players of a payload; null (with one log line) when it is not an array of player objects.
    public static List<GameCenterPlayer> FromJson(string json)
    {
        return FromJson(json, "GameCenterPlayer.FromJson");
    }

    public static List<GameCenterPlayer> FromJson(string json, string source)
    {
        return PluginPayload.ReadList(json, source, t => new GameCenterPlayer(t));
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "<Player> playerId: {0}, alias: {1}, isFriend: {2}", playerId, alias, isFriend);
    }
}
