// Joins the platform layer (touches, motion, keyboard, location, movies, downloads) to the player:
// the player's platform steps, the download factory, the platform's run-loop step, and the
// platform lines of the scripted input file.
#pragma once

#include <string>

// Fills the player's platform steps (input start and shutdown, the per-frame input step, hiding the
// keyboard on level loads, the pause hook, the application window, the plug-in messages of the
// frame) and installs the download factory. The application shell calls it once.
void InstallPlatformServices();

// What the platform delivers between frames: keyboard notifications, location updates, movie
// starts and ends. The shell runs it once per tick, also while the player is paused (a movie
// pauses the player until its end is delivered here).
void RunPlatformRunLoopStep();

// A platform line of the scripted input file, after its frame number:
//   accel <x> <y> <z>                          one accelerometer sample
//   gyro <rx> <ry> <rz> [<qx> <qy> <qz> <qw>]  gyro rate (and attitude); makes a gyroscope available
//   orientation <0..6>                          the device orientation
//   keyboard text <text to the line's end>      typed into the on-screen keyboard
//   keyboard backspace|return|done|cancel
//   location <latitude> <longitude>            the fix the location service reports
// False when the line is not one of these (error says why when it looked like one).
struct PlatformScriptedLine
{
    enum Kind
    {
        kAccel,
        kGyro,
        kOrientation,
        kKeyboardText,
        kKeyboardBackspace,
        kKeyboardReturn,
        kKeyboardDone,
        kKeyboardCancel,
        kLocation,
    } kind = kAccel;
    float values[7] = {0, 0, 0, 0, 0, 0, 1};
    bool hasAttitude = false;
    std::string text;
};
bool ParsePlatformScriptedLine(const std::string& line, PlatformScriptedLine& out, std::string* error = nullptr);
// Applies a parsed line; timestamp in seconds (the accelerometer sample's time).
void ApplyPlatformScriptedLine(const PlatformScriptedLine& line, double timestamp);
