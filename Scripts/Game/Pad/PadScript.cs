using System;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// A scripted game pad for headless runs and tests: the lines of a TALMAR_PAD_INPUT file, by frame
// (Time.frameCount). One event a line, the frame first:
//   <frame> connect | disconnect
//   <frame> button <1-10> down | up
//   <frame> dir up|down|left|right down | up
//   <frame> pad <x> <y>
//   <frame> lstick|rstick <x> <y> | end
// Blank lines and lines starting with '#' are skipped. A line that is none of these, or that would
// press a button already down, lift one that is up or end a stick at rest, is reported as
// "pad input: line N: <what is wrong>: "<line>"" and skipped; the rest of the file still plays.
public class PadScript
{
    public enum Kind { Connection, Button, Direction, PadDirection, Stick }

    public struct Event
    {
        public int line;
        public int frame;
        public Kind kind;
        public int index;     // button 1-10; direction 0 up, 1 down, 2 left, 3 right; stick 0 left, 1 right
        public bool down;     // connect, button or direction down
        public bool end;      // the stick returns to rest
        public Vector2 value; // pad direction or stick value
    }

    public const string MessagePrefix = "pad input: ";
    public const int ButtonCount = 10;
    static readonly string[] DirectionNames = { "up", "down", "left", "right" };

    readonly List<Event> m_Events = new List<Event>();
    readonly List<string> m_Errors = new List<string>();

    // The events in the order they play: by frame, then by line.
    public IList<Event> Events { get { return m_Events; } }
    // The report of every skipped line, in the order it was found.
    public IList<string> Errors { get { return m_Errors; } }

    public static PadScript Parse(string text)
    {
        var script = new PadScript();
        string[] lines = (text ?? "").Split('\n');
        for (int i = 0; i < lines.Length; i++)
        {
            string line = lines[i].TrimEnd('\r');
            string trimmed = line.Trim();
            if (trimmed.Length == 0 || trimmed[0] == '#')
                continue;
            Event e;
            string error = ParseLine(trimmed, out e);
            e.line = i + 1;
            if (error != null)
                script.Report(e.line, error, line);
            else
                script.m_Events.Add(e);
        }
        // A stable sort by frame: lines of one frame keep their file order.
        var ordered = new List<Event>(script.m_Events);
        ordered.Sort((a, b) => a.frame != b.frame ? a.frame.CompareTo(b.frame) : a.line.CompareTo(b.line));
        script.m_Events.Clear();
        script.CheckStates(ordered, lines);
        return script;
    }

    void Report(int line, string error, string text)
    {
        m_Errors.Add(MessagePrefix + "line " + line + ": " + error + ": \"" + text.Trim() + "\"");
    }

    // Plays the events through the pad's states: an event that a pad could not give is dropped.
    void CheckStates(List<Event> ordered, string[] lines)
    {
        var buttons = new bool[ButtonCount + 1];
        var directions = new bool[DirectionNames.Length];
        var sticks = new bool[2];
        foreach (Event e in ordered)
        {
            string error = null;
            switch (e.kind)
            {
                case Kind.Button:
                    error = Toggle(buttons, e.index, e.down, "button " + e.index);
                    break;
                case Kind.Direction:
                    error = Toggle(directions, e.index, e.down, "direction " + DirectionNames[e.index]);
                    break;
                case Kind.Stick:
                    if (e.end && !sticks[e.index])
                        error = StickName(e.index) + " is at rest";
                    else if (e.end)
                        sticks[e.index] = false;
                    else if (e.value != Vector2.zero)
                        sticks[e.index] = true;
                    break;
            }
            if (error != null)
                Report(e.line, error, lines[e.line - 1]);
            else
                m_Events.Add(e);
        }
    }

    static string Toggle(bool[] states, int index, bool down, string name)
    {
        if (states[index] == down)
            return name + (down ? " is already down" : " is not down");
        states[index] = down;
        return null;
    }

    public static string StickName(int index)
    {
        return index == 0 ? "lstick" : "rstick";
    }

    // Answers null with the event, or what is wrong with the line.
    static string ParseLine(string line, out Event e)
    {
        e = new Event();
        string[] t = line.Split(new[] { ' ', '\t' }, StringSplitOptions.RemoveEmptyEntries);
        if (!int.TryParse(t[0], NumberStyles.None, CultureInfo.InvariantCulture, out e.frame))
            return "the frame is not a whole number from 0";
        if (t.Length < 2)
            return "no event after the frame";
        switch (t[1])
        {
            case "connect":
            case "disconnect":
                if (t.Length != 2)
                    return "connect and disconnect take nothing more";
                e.kind = Kind.Connection;
                e.down = t[1] == "connect";
                return null;
            case "button":
                if (t.Length != 4)
                    return "a button line is: <frame> button <1-10> down|up";
                e.kind = Kind.Button;
                if (!int.TryParse(t[2], NumberStyles.None, CultureInfo.InvariantCulture, out e.index) ||
                    e.index < 1 || e.index > ButtonCount)
                    return "the button is not a number from 1 to 10";
                return UpOrDown(t[3], ref e);
            case "dir":
                if (t.Length != 4)
                    return "a direction line is: <frame> dir up|down|left|right down|up";
                e.kind = Kind.Direction;
                e.index = Array.IndexOf(DirectionNames, t[2]);
                if (e.index < 0)
                    return "the direction is not up, down, left or right";
                return UpOrDown(t[3], ref e);
            case "pad":
                if (t.Length != 4)
                    return "a pad line is: <frame> pad <x> <y>";
                e.kind = Kind.PadDirection;
                return ParseVector(t[2], t[3], ref e);
            case "lstick":
            case "rstick":
                e.kind = Kind.Stick;
                e.index = t[1] == "lstick" ? 0 : 1;
                if (t.Length == 3 && t[2] == "end")
                {
                    e.end = true;
                    return null;
                }
                if (t.Length != 4)
                    return "a stick line is: <frame> lstick|rstick <x> <y>|end";
                return ParseVector(t[2], t[3], ref e);
            default:
                return "unknown event \"" + t[1] + "\"";
        }
    }

    static string UpOrDown(string word, ref Event e)
    {
        if (word != "down" && word != "up")
            return "the state is not down or up";
        e.down = word == "down";
        return null;
    }

    static string ParseVector(string x, string y, ref Event e)
    {
        float vx, vy;
        if (!float.TryParse(x, NumberStyles.Float, CultureInfo.InvariantCulture, out vx) ||
            !float.TryParse(y, NumberStyles.Float, CultureInfo.InvariantCulture, out vy) ||
            float.IsNaN(vx) || float.IsInfinity(vx) || float.IsNaN(vy) || float.IsInfinity(vy))
            return "x and y are not finite numbers";
        e.value = new Vector2(vx, vy);
        return null;
    }
}
