using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// A leaderboard's identifier and title.
public class GameCenterLeaderboard
{
    public string title;
    public string leaderboardId;

    public GameCenterLeaderboard(string title, string leaderboardId)
    {
        this.title = title;
        this.leaderboardId = leaderboardId;
    }

    // One leaderboard per pair of the payload's object (identifier: title), in the table's order;
    // null (with one log line) when the payload is not a JSON object.
    public static List<GameCenterLeaderboard> FromJson(string json)
    {
        return FromJson(json, "GameCenterLeaderboard.FromJson");
    }

    public static List<GameCenterLeaderboard> FromJson(string json, string source)
    {
        Hashtable table = PluginPayload.ReadTable(json, source);
        if (table == null)
            return null;
        var list = new List<GameCenterLeaderboard>(table.Count);
        foreach (DictionaryEntry pair in table)
            list.Add(new GameCenterLeaderboard(Convert.ToString(pair.Value, CultureInfo.InvariantCulture),
                                               Convert.ToString(pair.Key, CultureInfo.InvariantCulture)));
        return list;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "<Leaderboard> title: {0}, leaderboardId: {1}", title, leaderboardId);
    }
}
