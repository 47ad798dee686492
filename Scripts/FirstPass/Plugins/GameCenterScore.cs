using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// One score of a leaderboard. The value is kept as the 64-bit number the service reports and
// ReportScore sends.
public class GameCenterScore
{
    public string category;
    public string formattedValue;
    public string playerId;
    public string alias;
    public long value;
    public DateTime date;
    public int rank;
    public bool isFriend;

    // One element of a decoded payload; throws PayloadException for a value of the wrong kind.
    public GameCenterScore(Hashtable table)
    {
        category = PluginPayload.Text(table, "category", category);
        formattedValue = PluginPayload.Text(table, "formattedValue", formattedValue);
        playerId = PluginPayload.Text(table, "playerId", playerId);
        alias = PluginPayload.Text(table, "alias", alias);
        value = PluginPayload.Whole(table, "value", long.MinValue, long.MaxValue, value);
        date = PluginPayload.Date(table, "date", date);
        rank = (int)PluginPayload.Whole(table, "rank", int.MinValue, int.MaxValue, rank);
        isFriend = PluginPayload.Flag(table, "isFriend", isFriend);
    }

    public static List<GameCenterScore> FromJson(string json)
    {
        return FromJson(json, "GameCenterScore.FromJson");
    }

    public static List<GameCenterScore> FromJson(string json, string source)
    {
        return PluginPayload.ReadList(json, source, t => new GameCenterScore(t));
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "<Score> category: {0}, formattedValue: {1}, date: {2}, rank: {3}, alias: {4}",
                             category, formattedValue, PluginPayload.DateText(date), rank, alias);
    }
}
