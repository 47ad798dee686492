// The platform layer's player steps and its lines of the scripted input.
#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"

#include "Platform/Http/HttpTransfer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneLocation.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "Runtime/Misc/PlayerServices.h"

#include <sstream>

// Connects the platform modules to the player and translates scripted input lines into calls on
// those modules. Installation fills the player's table of steps with function pointers, while
// RunPlatformRunLoopStep drives the keyboard, location and movie work that waits for a later step.
// Scripted input goes through two stages: ParsePlatformScriptedLine checks the text and fills a
// PlatformScriptedLine, and ApplyPlatformScriptedLine later carries it out. The meaning of values
// depends on kind, so both functions have to agree on its layout.
void InstallPlatformServices()
{
    PlayerPlatformSteps& s = GetPlayerServices().platform;
    s.inputInit = &InputInit;
    s.inputShutdown = &InputShutdown;
    s.updateGyroscope = &UpdateGyroscope;
    s.touchesNextFrame = &TouchesNextFrame;
    s.hideKeyboardIfCreated = &HideKeyboardIfCreated;
    s.pauseHook = &PlatformPauseHook;
    s.setApplicationWindow = &SetApplicationWindow;
    // The queue is fetched at each call, not once at installation.
    s.deliverNativeMessages = [] { GetNativeMessageQueue().DeliverAll(); };
    s.stopDownloads = &CancelAllHttpTransfers;
    RegisterIPhoneWWW();
}

void RunPlatformRunLoopStep()
{
    DeliverKeyboardNotifications();
    DeliverLocationUpdates();
    UpdateMoviePlayback();
}

bool ParsePlatformScriptedLine(const std::string& line, PlatformScriptedLine& out, std::string* error)
{
    std::istringstream words(line);
    std::string what;
    words >> what;
    // Starts from the defaults, so nothing from an earlier line survives in a reused object. The
    // default attitude is 0, 0, 0, 1.
    out = PlatformScriptedLine();
    // Lets a branch store the reason, if the caller wants one, and return false in one statement.
    auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (what == "accel")
    {
        out.kind = PlatformScriptedLine::kAccel;
        if (!(words >> out.values[0] >> out.values[1] >> out.values[2]))
            return fail("accel takes x y z");
        return true;
    }
    if (what == "gyro")
    {
        out.kind = PlatformScriptedLine::kGyro;
        if (!(words >> out.values[0] >> out.values[1] >> out.values[2]))
            return fail("gyro takes a rate x y z and optionally an attitude x y z w");
        // Read into a separate array so that out changes only when all four numbers are there.
        // With fewer, the line still counts as a rate without an attitude.
        float q[4];
        if (words >> q[0] >> q[1] >> q[2] >> q[3])
        {
            for (int i = 0; i < 4; ++i)
                out.values[3 + i] = q[i];
            out.hasAttitude = true;
        }
        return true;
    }
    if (what == "orientation")
    {
        out.kind = PlatformScriptedLine::kOrientation;
        int orientation = -1;
        // Text that is not a number makes the read store 0, which is in range, so the stream has
        // to be tested as well. The initial -1 covers a line with nothing after the word.
        if (!(words >> orientation) || orientation < 0 || orientation > 6)
            return fail("orientation takes 0 to 6");
        out.values[0] = static_cast<float>(orientation);
        return true;
    }
    if (what == "location")
    {
        out.kind = PlatformScriptedLine::kLocation;
        // The ranges are looked at only after both reads succeed, since || stops at the first true
        // test.
        if (!(words >> out.values[0] >> out.values[1]) || out.values[0] < -90 || out.values[0] > 90 ||
            out.values[1] < -180 || out.values[1] > 180)
            return fail("location takes a latitude and a longitude in degrees");
        return true;
    }
    if (what == "keyboard")
    {
        std::string action;
        words >> action;
        if (action == "text")
        {
            out.kind = PlatformScriptedLine::kKeyboardText;
            std::getline(words, out.text);
            // getline keeps the space that separates the word from the text. Just that one is
            // removed, so further leading spaces count as typed.
            if (!out.text.empty() && out.text[0] == ' ')
                out.text.erase(0, 1);
            return true;
        }
        if (action == "backspace")
            out.kind = PlatformScriptedLine::kKeyboardBackspace;
        else if (action == "return")
            out.kind = PlatformScriptedLine::kKeyboardReturn;
        else if (action == "done")
            out.kind = PlatformScriptedLine::kKeyboardDone;
        else if (action == "cancel")
            out.kind = PlatformScriptedLine::kKeyboardCancel;
        else
            return fail("keyboard takes text, backspace, return, done or cancel");
        return true;
    }
    // An unknown first word leaves error untouched, which tells it apart from a known word with
    // bad arguments.
    return false;
}

void ApplyPlatformScriptedLine(const PlatformScriptedLine& line, double timestamp)
{
    switch (line.kind)
    {
    case PlatformScriptedLine::kAccel:
        AddAccelerationSample(line.values[0], line.values[1], line.values[2], timestamp);
        break;
    case PlatformScriptedLine::kGyro:
    {
        // Announces the motion source before its first sample is handed over.
        SetPlatformMotionSource(true, true);
        MotionSample sample;
        sample.rotationRate = Vector3f(line.values[0], line.values[1], line.values[2]);
        // A scripted rate carries no bias, so both rates are the same.
        sample.unbiasedRotationRate = sample.rotationRate;
        if (line.hasAttitude)
            sample.attitude = Quaternionf(line.values[3], line.values[4], line.values[5], line.values[6]);
        SetPlatformGyroSample(sample, true, line.hasAttitude);
        break;
    }
    case PlatformScriptedLine::kOrientation:
        // The parser admitted whole numbers from 0 to 6, which a float holds exactly, so the cast
        // gives the same number back.
        SetPlatformDeviceOrientation(static_cast<int>(line.values[0]));
        break;
    case PlatformScriptedLine::kKeyboardText:
        KeyboardInsertText(line.text);
        break;
    case PlatformScriptedLine::kKeyboardBackspace:
        KeyboardDeleteBackward();
        break;
    case PlatformScriptedLine::kKeyboardReturn:
        KeyboardReturnKey();
        break;
    case PlatformScriptedLine::kKeyboardDone:
        KeyboardDoneButton();
        break;
    case PlatformScriptedLine::kKeyboardCancel:
        KeyboardDismissedByPlatform();
        break;
    case PlatformScriptedLine::kLocation:
    {
        // Altitude and both accuracies keep their defaults (0 and 10 metres), and the time stays
        // 0, so the fix is stamped when it is delivered. Setting it does not deliver it: that
        // takes a start of the location service.
        ConfiguredLocationFix fix;
        fix.latitude = line.values[0];
        fix.longitude = line.values[1];
        SetConfiguredLocationFix(&fix);
        break;
    }
    }
}
