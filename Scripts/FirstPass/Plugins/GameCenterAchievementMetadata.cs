using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// The description of one achievement. The plug-in writes all six keys; one that is missing all the
// same leaves its field at its default, as in the other records.
public class GameCenterAchievementMetadata
{
    public string identifier;
    public string achievedDescription;
    public string unachievedDescription;
    public string title;
    public bool hidden;
    public int maximumPoints;

    // One element of a decoded payload; throws PayloadException for a value of the wrong kind.
    public GameCenterAchievementMetadata(Hashtable table)
    {
        achievedDescription = PluginPayload.Text(table, "achievedDescription", achievedDescription);
        identifier = PluginPayload.Text(table, "identifier", identifier);
        hidden = PluginPayload.Flag(table, "hidden", hidden);
        maximumPoints = (int)PluginPayload.Whole(table, "maximumPoints", int.MinValue, int.MaxValue, maximumPoints);
        title = PluginPayload.Text(table, "title", title);
        unachievedDescription = PluginPayload.Text(table, "unachievedDescription", unachievedDescription);
    }

    public static List<GameCenterAchievementMetadata> FromJson(string json)
    {
        return FromJson(json, "GameCenterAchievementMetadata.FromJson");
    }

    public static List<GameCenterAchievementMetadata> FromJson(string json, string source)
    {
        return PluginPayload.ReadList(json, source, t => new GameCenterAchievementMetadata(t));
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "<AchievementMetadata> identifier: {0}, hidden: {1}, maximumPoints: {2}, title: {3}, achievedDescription: {4}, unachievedDescription: {5}",
                             identifier, hidden, maximumPoints, title, achievedDescription, unachievedDescription);
    }
}
