using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// The player's progress in one achievement.
public class GameCenterAchievement
{
    public string identifier;
    public bool hidden;
    public bool completed;
    public DateTime lastReportedDate;
    public float percentComplete;

    // One element of a decoded payload; throws PayloadException for a value of the wrong kind.
    public GameCenterAchievement(Hashtable table)
    {
        identifier = PluginPayload.Text(table, "identifier", identifier);
        hidden = PluginPayload.Flag(table, "hidden", hidden);
        completed = PluginPayload.Flag(table, "completed", completed);
        lastReportedDate = PluginPayload.Date(table, "lastReportedDate", lastReportedDate);
        percentComplete = PluginPayload.Real(table, "percentComplete", percentComplete);
    }

    public static List<GameCenterAchievement> FromJson(string json)
    {
        return FromJson(json, "GameCenterAchievement.FromJson");
    }

    public static List<GameCenterAchievement> FromJson(string json, string source)
    {
        return PluginPayload.ReadList(json, source, t => new GameCenterAchievement(t));
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "<Achievement> identifier: {0}, hidden: {1}, completed: {2}, percentComplete: {3}, lastReported: {4}",
                             identifier, hidden, completed, percentComplete, PluginPayload.DateText(lastReportedDate));
    }
}
