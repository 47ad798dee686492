// AppController: the application delegate. It starts the player, paces frames, turns each tick into
// one frame and maps the window's focus and close events to resign, active and terminate.
#pragma once

#include "XCode/Classes/ScriptedInput.h"

#include <memory>
#include <string>
#include <vector>

class EAGLView;
class FramePacer;
class TalmarViewController;

// The desktop shell's options; the engine itself reads no command line.
struct ShellOptions
{
    std::string bundleFolder;
    bool headless = false;
    // Quit with status 0 after this many engine frames (player-loop steps); -1 runs until the window
    // closes.
    int frames = -1;
    std::string screenshotPath;
    // --input FILE: the scripted input file; "-" reads standard input as the run goes.
    std::string inputPath;
    // Headless only: the mix is written to this WAV file (empty: rendered and dropped).
    std::string audioOutPath;
    // Headless only: frames run back to back while the clock advances by one display tick (1/30 s) a
    // frame, so runs are fast and give the same game times every time.
    bool unpaced = false;
    // --frame-time SECONDS: every frame moves the time manager's clock on by exactly this much,
    // whatever the pacing, so frame N sees the same game time in every run (0: the real clock).
    double frameTime = 0.0;
    // --frame-stats: one console line per frame with the device's draw calls, batches and triangles.
    bool frameStats = false;
    // --gles 1 or 2: the OpenGL ES version asked of the shell (0: 2.0, else 1.1).
    int glesVersion = 0;
    // --screen WIDTHxHEIGHT: the device screen's pixels as the shell's portrait surface (its short
    // side first); 0 keeps the shell's 320 x 480.
    int screenWidth = 0;
    int screenHeight = 0;
    // --help or -h: print the usage and start nothing (no bundle folder needed).
    bool help = false;
};

// The game-time step of an unpaced frame: one tick of the 30 Hz display link.
constexpr double kUnpacedFrameSeconds = 1.0 / 30.0;
// The longest a frame on the frame clock waits for the URL transfers still running.
constexpr double kTransferWaitSeconds = 5.0;
// The clock of unpaced runs and runs with a fixed frame time (seconds): the frames run so far times
// the frame's step (the frame time, else kUnpacedFrameSeconds).
double FrameStepClock();

// Parses talmar-player's command line; false (with a message in error) on a bad one. --help (or -h)
// answers true at once with help set.
bool ParseShellOptions(int argc, const char* const* argv, bool displayAvailable, ShellOptions& out,
                       std::string& error);

class AppController
{
public:
    explicit AppController(const ShellOptions& options);
    ~AppController();

    // Launch, then frames until the frame limit or the window closes; answers the exit status.
    int Run();

    void applicationDidFinishLaunching();
    void startTalmar();
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning();
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();
    void registerAccelerometer();
    void accelerometerDidAccelerate(float x, float y, float z, double timestamp);

    // One tick: platform input, one engine frame, orientation, the accelerometer watchdog.
    void Repaint();
    // One engine frame: the scripted input due before it, the clock's step, one player-loop step
    // and its statistics line. Nothing once the frame limit is reached or a script line quit. The
    // frames the view controller renders into a rebuilt framebuffer run through it too.
    void PlayerFrame();
    bool FrameLimitReached() const;
    // The display link's tick: drains pending events first, then repaints.
    void RepaintDisplayLink();

    int GetFrameCount() const { return m_Frames; }
    bool IsPausedByResign() const { return m_PausedByResign; }

private:
    // The scripted events due before this frame (read from the stream first, when there is one).
    void FeedScriptedInput();
    void FeedDueEvents();

    ShellOptions m_Options;
    std::unique_ptr<EAGLView> m_View;
    std::unique_ptr<TalmarViewController> m_ViewController;
    std::unique_ptr<FramePacer> m_Pacer;
    std::vector<ScriptedInputEvent> m_Script;
    size_t m_ScriptCursor = 0;
    // --input -: the events come from standard input as the frames need them.
    std::unique_ptr<ScriptedInputStream> m_InputStream;
    bool m_PausedByResign = false;
    bool m_AccelerometerSeen = false;
    bool m_AccelerometerHasDelegate = false;
    int m_AccelerometerWatchdog = 0;
    bool m_WindowOpen = true;
    int m_Frames = 0;
};

// The delegate of the running process (null before main makes it).
AppController* GetAppController();

// The hooks to the touch and acceleration input of the platform layer.
void SetAccelerationSampleSink(void (*sink)(float x, float y, float z, double timestamp));
