// ScriptedInput: a timed list of touches and keys read from a file, fed to the view and the input
// manager frame by frame (tests and headless runs).
#pragma once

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
    };
    int frame = 0;
    Kind kind = kTouchBegan;
    int finger = 0;
    float x = 0.0F;
    float y = 0.0F;
    int key = 0;
};

// Lines "<frame> touch began|moved|ended|cancelled <finger> <x> <y>", "<frame> key down|up <code>"
// and "<frame> quit"; "#" starts a comment. An event is fed just before frame <frame> (counting
// from 0) runs; quit ends the run there. A bad line is reported with its number and skipped.
bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& out);
bool LoadScriptedInput(const std::string& path, std::vector<ScriptedInputEvent>& out);
