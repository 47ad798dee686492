// The application delegate over the device layer.
#include "XCode/Classes/AppController.h"

#include "Platform/Device/FramePacer.h"
#include "Runtime/Input/TimeManager.h"
#include "Platform/Device/GLContext.h"
#include "Platform/Device/GLFramebuffer.h"
#include "Platform/Device/PlatformPresent.h"
#include "Platform/Device/Settings/SystemInfo.h"
#include "Platform/Device/Settings/TestSettings.h"
#include "Platform/Http/HttpTransfer.h"
#include "Platform/Sound/Outputs/SoundOutput.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Device/ShellGL.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/Screenshot.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"
#include "XCode/Classes/EAGLView.h"
#include "XCode/Classes/ShellHelp.h"
#include "XCode/Classes/TalmarViewController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace
{
AppController* gAppController = nullptr;
void (*gAccelerationSink)(float, float, float, double) = nullptr;

// The device's frame figures as each camera of the frame finished rendering, in render order.
struct CameraFigures
{
    std::string name;
    GfxDeviceStats stats;
};
std::vector<CameraFigures> gCameraFigures;

void NoteCameraRendered(Camera& camera)
{
    if (const GfxDevice* device = GetGfxDevicePtr())
        gCameraFigures.push_back(CameraFigures{camera.GetName(), device->GetFrameStats()});
}

// The device's figures of the frame just run (they are reset when it is presented, at the start of
// the next one), then each camera's share of them: what the device counted while it rendered.
void PrintFrameStats(int frame)
{
    const GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    const GfxDeviceStats& stats = device->GetFrameStats();
    PrintConsole("frame %d: %d draw calls, %d batches, %d triangles\n", frame, stats.drawCalls, stats.batches,
                 stats.triangles);
    GfxDeviceStats before;
    for (const CameraFigures& camera : gCameraFigures)
    {
        PrintConsole("frame %d camera \"%s\": %d draw calls, %d batches, %d triangles\n", frame, camera.name.c_str(),
                     camera.stats.drawCalls - before.drawCalls, camera.stats.batches - before.batches,
                     camera.stats.triangles - before.triangles);
        before = camera.stats;
    }
    gCameraFigures.clear();
}

void FinishRenderingFromShell()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
}

void RebuildFramebufferForView(int width, int height)
{
    DestroyGLFramebuffer();
    GLViewDescription view;
    view.width = width;
    view.height = height;
    ResizeGLFramebuffer(view);
}

void KeyFromWindow(int sdlKeycode, bool down, bool shift);
void PointerFromWindow(int kind, float x, float y);
void FingerFromWindow(int kind, long long fingerId, float x, float y);
void TextFromWindow(const char* utf8);
void ResignFromWindow()
{
    if (gAppController)
        gAppController->applicationWillResignActive();
}
void BecomeActiveFromWindow()
{
    if (gAppController)
        gAppController->applicationDidBecomeActive();
}
// The clock of unpaced runs and of runs with a fixed frame time: every engine frame moves it on by
// the step before the player loop reads it (the frame time, or one display tick of 1/30 s when
// unpaced), and no sleep moves it, so frame N sees the same reading in every run.
double gFrameStep = 0.0;
double gFrameStepNow = 0.0;
void FrameStepSleep(double)
{
}

// Each engine frame runs through the application delegate, also the frames the view controller
// renders into a rebuilt framebuffer, so that all of them count and move the clock alike.
void PlayerFrameFromShell()
{
    if (gAppController)
        gAppController->PlayerFrame();
}
} // namespace

double FrameStepClock()
{
    return gFrameStepNow;
}

void SetAccelerationSampleSink(void (*sink)(float, float, float, double))
{
    gAccelerationSink = sink;
}

AppController* GetAppController()
{
    return gAppController;
}

bool ParseShellOptions(int argc, const char* const* argv, bool displayAvailable, ShellOptions& out,
                       std::string& error)
{
    out = ShellOptions();
    out.headless = !displayAvailable;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc)
            {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // Only the options --help explains are taken (ShellHelp.cpp).
        if (!arg.empty() && arg[0] == '-' && FindShellOption(arg) == nullptr)
        {
            error = "unknown option " + arg;
            return false;
        }
        if (arg == "--help" || arg == "-h")
        {
            out.help = true;
            return true;
        }
        if (arg == "--headless")
            out.headless = true;
        else if (arg == "--window")
            out.headless = false;
        else if (arg == "--unpaced")
            out.unpaced = true;
        else if (arg == "--frame-stats")
            out.frameStats = true;
        else if (arg == "--frame-time")
        {
            const char* text = value("--frame-time");
            if (!text)
                return false;
            char* end = nullptr;
            const double seconds = std::strtod(text, &end);
            if (*text == '\0' || *end != '\0' || !(seconds > 0.0) || seconds > 10.0)
            {
                error = std::string("--frame-time takes seconds a frame above 0 and at most 10, not \"") + text + "\"";
                return false;
            }
            out.frameTime = seconds;
        }
        else if (arg == "--frames")
        {
            const char* text = value("--frames");
            if (!text)
                return false;
            char* end = nullptr;
            const long frames = std::strtol(text, &end, 10);
            if (*text == '\0' || *end != '\0' || frames < 0 || frames > 100000000)
            {
                error = std::string("--frames takes a frame count, not \"") + text + "\"";
                return false;
            }
            out.frames = static_cast<int>(frames);
        }
        else if (arg == "--screenshot")
        {
            const char* text = value("--screenshot");
            if (!text)
                return false;
            out.screenshotPath = text;
        }
        else if (arg == "--audio-out")
        {
            const char* text = value("--audio-out");
            if (!text)
                return false;
            out.audioOutPath = text;
        }
        else if (arg == "--gles")
        {
            const char* text = value("--gles");
            if (!text)
                return false;
            const std::string version = text;
            if (version != "1" && version != "2")
            {
                error = std::string("--gles takes 1 or 2, not \"") + text + "\"";
                return false;
            }
            out.glesVersion = version == "1" ? 1 : 2;
        }
        else if (arg == "--screen")
        {
            const char* text = value("--screen");
            if (!text)
                return false;
            int width = 0, height = 0;
            char tail = 0;
            if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2 || width < 16 || height < 16 ||
                width > 4096 || height > 4096)
            {
                error = std::string("--screen takes WIDTHxHEIGHT in pixels, each from 16 to 4096, not \"") + text + "\"";
                return false;
            }
            out.screenWidth = std::min(width, height);
            out.screenHeight = std::max(width, height);
        }
        else if (arg == "--input")
        {
            const char* text = value("--input");
            if (!text)
                return false;
            out.inputPath = text;
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            error = "option " + arg + " is listed in the help but not read";
            return false;
        }
        else if (out.bundleFolder.empty())
            out.bundleFolder = arg;
        else
        {
            error = "only one bundle folder may be given";
            return false;
        }
    }
    if (out.bundleFolder.empty())
    {
        error = "the bundle folder (holding Data/) is missing";
        return false;
    }
    if (out.unpaced && !out.headless)
    {
        error = "--unpaced runs headless only; a window keeps its display pacing";
        return false;
    }
    if (!out.audioOutPath.empty() && !out.headless)
    {
        error = "--audio-out writes the mix of headless runs; a window plays it on the audio device";
        return false;
    }
    // The engine sees the bundle as the platform hands it over: an absolute path.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(out.bundleFolder, failed);
    if (!failed)
        out.bundleFolder = absolute.lexically_normal().string();
    while (out.bundleFolder.size() > 1 && out.bundleFolder.back() == '/')
        out.bundleFolder.pop_back();
    return true;
}

AppController::AppController(const ShellOptions& options) : m_Options(options)
{
    gAppController = this;
}

AppController::~AppController()
{
    // dealloc: the framebuffer, the context and the window go.
    DestroyWindowAndGLContext();
    SetRootViewController(nullptr);
    if (gFrameStep > 0.0)
        TimeManager::SetClockFunctions(nullptr, nullptr);
    gFrameStep = 0.0;
    if (gAppController == this)
        gAppController = nullptr;
}

// A window plays the mix on the SDL2 audio device (a machine without one is told that it plays
// silently); a headless run renders it offline on the game's clock (the frame-stepped one when
// unpaced or with a fixed frame time), into the --audio-out file when one is given.
static void ConfigureSoundOutput(const ShellOptions& options)
{
    SoundOutputSettings sound;
    if (options.headless)
    {
        sound.kind = kSoundOutputOffline;
        sound.wavPath = options.audioOutPath;
        sound.clock = gFrameStep > 0.0 ? &FrameStepClock : &GetMonotonicTimeSeconds;
    }
    else
    {
        sound.kind = kSoundOutputDevice;
        if (CountSDLAudioDevices(sound) == 0)
            PrintConsole("-> no audio device: the game plays without sound\n");
    }
    SetSoundOutputSettings(sound);
}

void AppController::applicationDidFinishLaunching()
{
    PrintConsole("-> applicationDidFinishLaunching()\n");
    const char* errorLog = GetTestSetting("TALMAR_ERROR_LOG");
    if (errorLog != nullptr && !KeepErrorLogFile(errorLog))
        PrintConsole("TALMAR_ERROR_LOG: \"%s\" cannot be opened; no error log is kept\n", errorLog);
    ReportUnknownTestSettings();
    ApplyReportedPlatformSetting();
    startTalmar();
}

void AppController::startTalmar()
{
    SetShellDisplayMode(m_Options.headless ? kShellDisplayHeadless : kShellDisplayWindow);
    SetShellRequestedGLVersion(m_Options.glesVersion);
    if (m_Options.screenWidth > 0)
        SetShellSurfaceSize(m_Options.screenWidth, m_Options.screenHeight);
    int width = 0, height = 0;
    GetShellSurfaceSize(&width, &height);
    m_View = std::make_unique<EAGLView>(width, height);
    m_ViewController = std::make_unique<TalmarViewController>(m_View.get());
    SetRootViewController(m_ViewController.get());
    TalmarViewController::Steps steps;
    steps.finishRendering = &FinishRenderingFromShell;
    steps.rebuildFramebuffer = &RebuildFramebufferForView;
    steps.playerLoopStep = &PlayerFrameFromShell;
    steps.setRebuilding = &SetRebuildingFramebuffer;
    steps.present = &PresentGLFrame;
    steps.isContextReady = &IsShellContextReady;
    steps.hideKeyboardForRotation = &HideKeyboardForRotation;
    steps.restoreKeyboardAfterRotation = &RestoreKeyboardAfterRotation;
    m_ViewController->SetSteps(steps);
    // The platform layer's views over the GL view: the keyboard's text comes from the window's text
    // input, and a movie's view tells the controller it is on screen.
    SetKeyboardTextInputHooks(&StartShellTextInput, &StopShellTextInput);
    SetMovieViewShownHook(&SetMovieViewShown);

    SetPlatformPresentFunction(&PresentGLFrame);
    SetGLFramebufferScreenshotFunctions(&IsScreenshotPending, &CaptureScreenshot);
    if (m_Options.inputPath == "-")
        m_InputStream = std::make_unique<ScriptedInputStream>(std::cin);
    else if (!m_Options.inputPath.empty())
        LoadScriptedInput(m_Options.inputPath, m_Script);
    if (m_Options.frameStats)
        RenderManager::SetCameraRenderedObserver(&NoteCameraRendered);

    // Unpaced or with a fixed frame time, the time manager reads the frame-stepped clock from the
    // start (a given frame time wins over the unpaced tick).
    gFrameStep = m_Options.frameTime > 0.0 ? m_Options.frameTime
                 : m_Options.unpaced       ? kUnpacedFrameSeconds
                                           : 0.0;
    gFrameStepNow = 0.0;
    if (gFrameStep > 0.0)
        TimeManager::SetClockFunctions(&FrameStepClock, &FrameStepSleep);
    ConfigureSoundOutput(m_Options);
    // The platform's main bundle: data, raw files, documents and preferences are found from it.
    SetBundlePath(m_Options.bundleFolder);
    const int status = PlayerStartupWithoutExit(m_Options.bundleFolder.c_str());
    if (status != 0)
        PlayerExit(status);
    CheckFramebufferExtensions();
    m_ViewController->SetUseOSAutorotation(GetUseOSAutorotation());
    m_ViewController->SetEngineRotates(IsEngineRotating());
    // The desktop always has a display link: a timer at every second 60 Hz tick (unpaced: on the
    // frame-stepped clock, whose waits never sleep, so the frames run back to back).
    m_Pacer = m_Options.unpaced ? std::make_unique<FramePacer>(&FrameStepClock, &FrameStepSleep)
                                : std::make_unique<FramePacer>();
    registerAccelerometer();
    CreateKeyboardDelegate();
    Repaint();
    Repaint();
}

void AppController::applicationWillResignActive()
{
    PrintConsole("-> applicationDidResignActive()\n");
    PlayerPause(true);
    m_PausedByResign = true;
}

void AppController::applicationDidBecomeActive()
{
    PrintConsole("-> applicationDidBecomeActive()\n");
    if (m_PausedByResign)
        PlayerPause(false);
    m_PausedByResign = false;
}

void AppController::applicationWillTerminate()
{
    PrintConsole("-> applicationWillTerminate()\n");
    PlayerShutdown();
}

void AppController::applicationDidReceiveMemoryWarning()
{
    PrintConsole("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

void AppController::applicationWillEnterForeground()
{
    PrintConsole("-> applicationWillEnterForeground()\n");
}

void AppController::applicationDidEnterBackground()
{
    PrintConsole("-> applicationDidEnterBackground()\n");
}

void AppController::registerAccelerometer()
{
    // The shared accelerometer's delegate is first cleared, then set; the desktop has no sensor, so
    // samples come only from a scripted source through accelerometerDidAccelerate.
    m_AccelerometerHasDelegate = false;
    m_AccelerometerHasDelegate = true;
}

void AppController::accelerometerDidAccelerate(float x, float y, float z, double timestamp)
{
    if (gAccelerationSink)
        gAccelerationSink(x, y, z, timestamp);
    m_AccelerometerSeen = true;
}

void AppController::FeedScriptedInput()
{
    FeedDueEvents();
    // A stream is read on while everything read from it has been fed: a sync is printed before the
    // read that waits for the driver's answer to it.
    while (m_InputStream && m_WindowOpen && m_ScriptCursor == m_Script.size() && m_InputStream->ReadEvent(m_Script))
        FeedDueEvents();
}

void AppController::FeedDueEvents()
{
    while (m_ScriptCursor < m_Script.size() && m_Script[m_ScriptCursor].frame <= m_Frames)
    {
        const ScriptedInputEvent& event = m_Script[m_ScriptCursor++];
        ViewTouch touch;
        touch.fingerId = event.finger;
        touch.x = event.x;
        touch.y = event.y;
        touch.timestamp = GetMonotonicTimeSeconds();
        switch (event.kind)
        {
        case ScriptedInputEvent::kTouchBegan:
            m_View->touchesBegan(&touch, 1);
            break;
        case ScriptedInputEvent::kTouchMoved:
            m_View->touchesMoved(&touch, 1);
            break;
        case ScriptedInputEvent::kTouchEnded:
            m_View->touchesEnded(&touch, 1);
            break;
        case ScriptedInputEvent::kTouchCancelled:
            m_View->touchesCancelled(&touch, 1);
            break;
        case ScriptedInputEvent::kKeyDown:
        case ScriptedInputEvent::kKeyUp:
            if (InputManager* input = GetInputManagerPtr())
                input->SetKeyState(event.key, event.kind == ScriptedInputEvent::kKeyDown);
            // As a press of the window's keyboard: the GUI sees it too (no Shift in the file).
            if (event.kind == ScriptedInputEvent::kKeyDown)
                QueueKeyDownEvent(event.key, CharacterOfKey(event.key, false));
            break;
        case ScriptedInputEvent::kQuit:
            m_WindowOpen = false;
            break;
        case ScriptedInputEvent::kSync:
            PrintConsole("input sync %d\n", event.frame);
            break;
        case ScriptedInputEvent::kPlatform:
            // Scripted samples stand for the accelerometer's own, which reach the delegate.
            if (event.platform.kind == PlatformScriptedLine::kAccel)
                accelerometerDidAccelerate(event.platform.values[0], event.platform.values[1],
                                           event.platform.values[2], touch.timestamp);
            else
                ApplyPlatformScriptedLine(event.platform, touch.timestamp);
            break;
        }
    }
}

void AppController::Repaint()
{
    FeedScriptedInput();
    if (!m_WindowOpen)
        return; // the script's quit line: no further frame
    // What the platform delivers between frames, also while paused: a movie pauses the player and
    // only its end, delivered here, resumes it.
    RunPlatformRunLoopStep();
    ProcessPlatformInput();
    PlayerFrame();
    // After the last frame the view is not turned: its rebuilt framebuffer would hold no frame.
    if (!FrameLimitReached())
        m_ViewController->UpdateOrientation();
    if (m_AccelerometerSeen && m_AccelerometerHasDelegate)
        return;
    if (m_AccelerometerWatchdog < 1)
    {
        PrintConsole("-> force accelerometer registration\n");
        registerAccelerometer();
        m_AccelerometerWatchdog = 90;
    }
    --m_AccelerometerWatchdog;
}

bool AppController::FrameLimitReached() const
{
    return m_Options.frames >= 0 && m_Frames >= m_Options.frames;
}

void AppController::PlayerFrame()
{
    FeedScriptedInput();
    if (!m_WindowOpen || FrameLimitReached())
        return;
    gFrameStepNow += gFrameStep;
    // On the frame clock, what a server on this machine answers reaches the frame after the request
    // in every run: the frame first waits for the transfers still running (for one that hangs, once).
    if (gFrameStep > 0.0)
        WaitForHttpTransfers(kTransferWaitSeconds);
    PlayerLoopStep();
    if (m_Options.frameStats)
        PrintFrameStats(m_Frames);
    ++m_Frames;
}

void AppController::RepaintDisplayLink()
{
    ShellEventCallbacks callbacks;
    callbacks.resignActive = &ResignFromWindow;
    callbacks.becomeActive = &BecomeActiveFromWindow;
    callbacks.pointer = &PointerFromWindow;
    callbacks.key = &KeyFromWindow;
    callbacks.finger = &FingerFromWindow;
    callbacks.textInput = &TextFromWindow;
    if (!PumpShellEvents(callbacks))
        m_WindowOpen = false;
    if (m_WindowOpen)
        Repaint();
}

int AppController::Run()
{
    applicationDidFinishLaunching();
    while (m_WindowOpen && !FrameLimitReached())
    {
        m_Pacer->WaitForDisplayLinkTick();
        RepaintDisplayLink();
    }
    // The last frame rendered is still waiting for its present: a screenshot a script asked for in
    // it and the one of --screenshot are captured on the way out, from one capture (--screenshot
    // gets a copy of the script's file).
    const std::string scriptShot = IsScreenshotPending() ? GetPendingScreenshotPath() : std::string();
    if (scriptShot.empty() && !m_Options.screenshotPath.empty())
        RequestScreenshotAtPath(m_Options.screenshotPath);
    if (IsScreenshotPending())
        PresentGLFrame();
    if (!scriptShot.empty() && !m_Options.screenshotPath.empty())
    {
        std::error_code failed;
        std::filesystem::copy_file(scriptShot, m_Options.screenshotPath,
                                   std::filesystem::copy_options::overwrite_existing, failed);
        if (failed)
            PrintConsole("-> the last frame could not be stored in %s: %s\n", m_Options.screenshotPath.c_str(),
                         failed.message().c_str());
    }
    applicationWillTerminate();
    return 0;
}

namespace
{
// Keys of the window as engine key codes: printable keys keep their code, a few named ones map.
int KeyCodeFromWindowKey(int sdlKeycode)
{
    switch (sdlKeycode)
    {
    case 0x40000052:
        return 273; // up
    case 0x40000051:
        return 274; // down
    case 0x4000004F:
        return 275; // right
    case 0x40000050:
        return 276; // left
    case 0x40000058:
        return 271; // keypad enter
    default:
        return sdlKeycode > 0 && sdlKeycode < 128 ? sdlKeycode : 0;
    }
}

// While the on-screen keyboard is up, the window's keys type into it: text arrives as text input,
// and the editing keys become the keyboard's own. Releases still reach the input manager, so a key
// held when the keyboard opened does not stay down.
bool KeyToOnScreenKeyboard(int sdlKeycode, bool down)
{
    if (!down || !IsKeyboardActive())
        return false;
    switch (sdlKeycode)
    {
    case '\b':
        KeyboardDeleteBackward();
        break;
    case '\r':
    case 0x40000058: // keypad enter
        KeyboardReturnKey();
        break;
    case 27: // escape: the keyboard is dismissed without Done
        KeyboardDismissedByPlatform();
        break;
    default:
        break;
    }
    return true;
}

void KeyFromWindow(int sdlKeycode, bool down, bool shift)
{
    if (KeyToOnScreenKeyboard(sdlKeycode, down))
        return;
    const int key = KeyCodeFromWindowKey(sdlKeycode);
    InputManager* input = GetInputManagerPtr();
    if (key && input)
        input->SetKeyState(key, down);
    // A press also reaches the GUI, so a text field or a chat line can be typed into at a desk.
    if (key && down)
        QueueKeyDownEvent(key, CharacterOfKey(key, shift));
}

void PointerFromWindow(int kind, float x, float y)
{
    TalmarViewController* controller = GetRootViewController();
    if (!controller)
        return;
    ViewTouch touch;
    touch.x = x;
    touch.y = y;
    touch.timestamp = GetMonotonicTimeSeconds();
    EAGLView* view = controller->GetView();
    if (kind == 0)
        view->touchesBegan(&touch, 1);
    else if (kind == 1)
        view->touchesMoved(&touch, 1);
    else
        view->touchesEnded(&touch, 1);
}

void FingerFromWindow(int kind, long long fingerId, float x, float y)
{
    const int phase = kind == 0 ? kTouchBegan : kind == 1 ? kTouchMoved : kTouchEnded;
    PlatformTouchEvent(phase, fingerId, x, y, GetMonotonicTimeSeconds());
}

void TextFromWindow(const char* utf8)
{
    KeyboardInsertText(utf8);
}
} // namespace
