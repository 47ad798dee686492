// ScriptedInput: a timed list of touches, keys and platform events (motion, keyboard, location)
// read from a file, fed to the view, the input manager and the platform layer frame by frame (tests
// and headless runs).
#pragma once

#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"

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
// "<frame> quit" and the platform lines of ParsePlatformScriptedLine after a frame number ("<frame>
// accel <x> <y> <z>", ...); "#" starts a comment. An event is fed just before frame <frame>
// (counting from 0) runs; quit ends the run there. A bad line is reported with its number and skipped.
bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& out);
bool LoadScriptedInput(const std::string& path, std::vector<ScriptedInputEvent>& out);
