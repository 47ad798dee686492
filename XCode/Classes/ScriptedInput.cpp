// The scripted input reader: a whole file at start, or a stream read as the frames need it.
#include "XCode/Classes/ScriptedInput.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <sstream>

// One line of an input script: an event (true, in out), a blank or comment line (false, nothing
// said), or a bad line (false, reported with its number; bad set).
static bool ParseScriptedInputLine(std::string line, int number, ScriptedInputEvent& event, bool& bad)
{
    bad = false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const size_t hash = line.find('#');
    if (hash != std::string::npos)
        line.erase(hash);
    std::istringstream words(line);
    std::string what;
    event = ScriptedInputEvent();
    if (!(words >> event.frame))
    {
        if (line.find_first_not_of(" \t\r") != std::string::npos)
        {
            PrintConsole("input script line %d: expected a frame number\n", number);
            bad = true;
        }
        return false;
    }
    words >> what;
    bool ok = event.frame >= 0;
    if (what == "touch")
    {
        std::string phase;
        words >> phase >> event.finger >> event.x >> event.y;
        ok = ok && !words.fail() && event.finger >= 0 && event.finger < 16;
        if (phase == "began")
            event.kind = ScriptedInputEvent::kTouchBegan;
        else if (phase == "moved")
            event.kind = ScriptedInputEvent::kTouchMoved;
        else if (phase == "ended")
            event.kind = ScriptedInputEvent::kTouchEnded;
        else if (phase == "cancelled")
            event.kind = ScriptedInputEvent::kTouchCancelled;
        else
            ok = false;
    }
    else if (what == "key")
    {
        std::string direction;
        words >> direction >> event.key;
        ok = ok && !words.fail() && event.key > 0 && event.key < 530 && (direction == "down" || direction == "up");
        event.kind = direction == "down" ? ScriptedInputEvent::kKeyDown : ScriptedInputEvent::kKeyUp;
    }
    else if (what == "quit")
        event.kind = ScriptedInputEvent::kQuit;
    else if (what == "sync")
        event.kind = ScriptedInputEvent::kSync;
    else
    {
        // The rest of the line, from its word after the frame number, may be a platform line.
        std::string rest;
        std::getline(words, rest);
        std::string why;
        event.kind = ScriptedInputEvent::kPlatform;
        ok = ok && ParsePlatformScriptedLine(what + rest, event.platform, &why);
        if (!ok && !why.empty())
        {
            PrintConsole("input script line %d: %s\n", number, why.c_str());
            bad = true;
            return false;
        }
    }
    if (!ok)
    {
        // The report shows the start of a long line only.
        const size_t kShown = 120;
        const std::string shown = line.size() > kShown ? line.substr(0, kShown) + "..." : line;
        PrintConsole("input script line %d: cannot read \"%s\"\n", number, shown.c_str());
        bad = true;
        return false;
    }
    return true;
}

bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& out)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool allGood = true;
    while (std::getline(lines, line))
    {
        ScriptedInputEvent event;
        bool bad = false;
        if (ParseScriptedInputLine(line, ++number, event, bad))
            out.push_back(event);
        allGood = allGood && !bad;
    }
    // Fed in frame order; lines of one frame keep the file's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptedInputEvent& a, const ScriptedInputEvent& b) { return a.frame < b.frame; });
    return allGood;
}

bool ScriptedInputStream::ReadEvent(std::vector<ScriptedInputEvent>& out)
{
    std::string line;
    while (!m_Ended && std::getline(m_In, line))
    {
        ScriptedInputEvent event;
        bool bad = false;
        if (ParseScriptedInputLine(line, ++m_Line, event, bad))
        {
            out.push_back(event);
            return true;
        }
    }
    m_Ended = true;
    return false;
}

bool LoadScriptedInput(const std::string& path, std::vector<ScriptedInputEvent>& out)
{
    std::string text;
    if (!ReadStringFromFile(&text, path))
    {
        PrintConsole("input script %s cannot be read\n", path.c_str());
        return false;
    }
    return ParseScriptedInput(text, out);
}
