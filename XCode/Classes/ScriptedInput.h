// ScriptedInput: a timed list of touches, keys and platform events (motion, keyboard, location)
// read from a file, fed to the view, the input manager and the platform layer frame by frame (tests
// and headless runs).
#pragma once

#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"

#include <istream>
#include <string>
#include <vector>

struct ScriptedInputEvent
{
    enum Kind
    {
        kTouchBegan,
        kTouchMoved,
        kTouchEnded,
        kTouchCancelled,
        kKeyDown,
        kKeyUp,
        kQuit,
        kPlatform, // one of the platform layer's lines, in platform
        kSync,     // prints "input sync <frame>" as it is fed (a stream's driver waits for it)
    };
    int frame = 0;
    Kind kind = kTouchBegan;
    int finger = 0;
    float x = 0.0F;
    float y = 0.0F;
    int key = 0;
    PlatformScriptedLine platform;
};

// Lines "<frame> touch began|moved|ended|cancelled <finger> <x> <y>", "<frame> key down|up <code>",
// "<frame> quit", "<frame> sync" and the platform lines of ParsePlatformScriptedLine after a frame number ("<frame>
// accel <x> <y> <z>", ...); "#" starts a comment. An event is fed just before frame <frame>
// (counting from 0) runs; quit ends the run there. A bad line is reported with its number and skipped.
bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& out);
bool LoadScriptedInput(const std::string& path, std::vector<ScriptedInputEvent>& out);

// Input read from a stream as the run goes ("--input -": standard input), so that a driver can choose
// a frame's events after reading what the frames before it printed. The player reads a line only
// once every event read before it has been fed: before frame F it feeds what is due and reads on
// until it holds an event for a later frame, waiting for the stream while no line has come (an
// event for a frame already past is fed at once). A driver that writes "<F> sync" last and waits for
// the player's "input sync <F>" knows that everything the frames before F printed has been printed,
// and that the player waits for what it writes next. At the stream's end the run goes on without
// input.
class ScriptedInputStream
{
public:
    explicit ScriptedInputStream(std::istream& in) : m_In(in) {}
    // Reads the next event, skipping blank lines and reporting bad ones with their numbers; false at
    // the stream's end.
    bool ReadEvent(std::vector<ScriptedInputEvent>& out);
    bool Ended() const { return m_Ended; }

private:
    std::istream& m_In;
    int m_Line = 0;
    bool m_Ended = false;
};
