// talmar-player's --help: the option table that the parser checks every option against, and the
// input-file lines that --input reads. docs/player.md says the same at length.
#include "XCode/Classes/ShellHelp.h"

#include <cstring>

namespace
{
// Written by hand, not built from kOptions, so a new option has to be added in both places. It
// ends its own last line, which GetShellHelp relies on for its spacing.
const char kUsage[] = "usage: talmar-player [--headless|--window] [--gles 1|2] [--unpaced] [--frame-time SECONDS] "
                      "[--frame-stats] [--frames N] [--screen WxH] [--screenshot FILE] [--input FILE] [--audio-out FILE] BUNDLE_FOLDER\n"
                      "       talmar-player --help\n";

// A row added here is both found by FindShellOption and listed by GetShellHelp. A null argument
// marks a switch, and a null alias an option with one spelling. The rows are static, so pointers
// to them stay valid for the whole run.
const ShellOptionHelp kOptions[] = {
    {"--headless", nullptr, nullptr,
     "Render off screen (EGL, no window); the default when neither DISPLAY nor WAYLAND_DISPLAY is set."},
    {"--window", nullptr, nullptr,
     "Open a window (SDL2): the mouse and a touch screen give touches, the keyboard gives keys."},
    {"--gles", nullptr, "1|2",
     "Ask for an OpenGL ES 1.1 context and the fixed-function device, or a 2.0 context only (default: 2.0, "
     "else 1.1)."},
    {"--unpaced", nullptr, nullptr,
     "Headless only: run frames back to back, the clock moving on 1/30 s a frame, so every run gives the same "
     "times."},
    {"--frame-time", nullptr, "SECONDS",
     "Move the game clock on by exactly SECONDS (above 0, at most 10) each frame, so frame N looks the same in "
     "every run."},
    {"--frame-stats", nullptr, nullptr, "Print one line a frame with its draw calls, batches and triangles."},
    {"--frames", nullptr, "N", "Stop with exit status 0 after N frames (steps of the player loop)."},
    {"--screen", nullptr, "WxH",
     "The device screen in pixels (default 480x320), in either order: the view is its portrait side turned "
     "as the game's orientation asks (960x640, 1136x640)."},
    {"--screenshot", nullptr, "FILE", "Write the last frame as a PNG file on the way out."},
    {"--input", nullptr, "FILE",
     "Feed the timed events of FILE (the lines below), each before its frame; - reads standard input as the "
     "frames need it."},
    {"--audio-out", nullptr, "FILE",
     "Headless only: write the sound mix as a 16-bit WAV file (a window plays it on the audio device instead)."},
    {"--help", "-h", nullptr, "Print this help and exit with status 0."},
};

// Plain text that nothing checks against the parser. The ranges repeat the tests of
// ParseScriptedInputLine, finger below 16 and key above 0 and below 530, so a change there needs
// the same change here.
const char kInputLines[] =
    "Input file (--input): one event a line, \"<frame> <event>\", fed just before frame <frame> (counting from 0);\n"
    "\"#\" starts a comment, and a bad line is reported with its number and skipped.\n"
    "  touch began|moved|ended|cancelled <finger> <x> <y>\n"
    "      A touch of finger 0..15 at view point (x, y), origin top left.\n"
    "  key down|up <code>\n"
    "      An engine key code (1..529) pressed or released.\n"
    "  accel <x> <y> <z>\n"
    "      One accelerometer sample in g, delivered as the device delivers its own.\n"
    "  gyro <rx> <ry> <rz> [<qx> <qy> <qz> <qw>]\n"
    "      The gyroscope's rotation rate and optionally its attitude; makes a gyroscope available.\n"
    "  orientation <0..6>\n"
    "      The device orientation (1 portrait, 2 upside down, 3 landscape left, 4 landscape right, 5 face up,\n"
    "      6 face down, 0 unknown).\n"
    "  keyboard text <text>\n"
    "      Text typed into the open on-screen keyboard (the rest of the line).\n"
    "  keyboard backspace|return|done|cancel\n"
    "      The keyboard's editing keys, its Done button, or a dismissal without Done.\n"
    "  location <latitude> <longitude>\n"
    "      The fix the location service reports, in degrees.\n"
    "  quit\n"
    "      End the run before this frame, with exit status 0.\n"
    "  sync\n"
    "      Print \"input sync <frame>\" when fed: a driver of --input - waits for it before writing on.\n";

// The statuses are only described here; whoever changes an exit path has to keep these lines in
// step.
const char kClosing[] =
    "Settings: TALMAR_* environment variables, all listed in docs/player.md; an unknown one is reported once.\n"
    "Exit status: 0 after the frame limit, a closed window or a script's quit; 1 after a start-up failure; 2 for\n"
    "a bad command line.\n";
} // namespace

const ShellOptionHelp* GetShellOptionHelp(size_t& count)
{
    // The table has no closing row, so a caller must stop at this count, 12 at present.
    count = sizeof(kOptions) / sizeof(kOptions[0]);
    return kOptions;
}

// The whole argument has to match, case included: "--frames" is found, while "--frame" and
// "--frames=5" give nullptr. A value therefore has to be split off before asking.
const ShellOptionHelp* FindShellOption(const std::string& arg)
{
    // The alias is tested for null first, because comparing a std::string with a null pointer is
    // undefined. The loop takes a reference, so the address returned is that of the table's row
    // and not of a copy.
    for (const ShellOptionHelp& option : kOptions)
        if (arg == option.name || (option.alias != nullptr && arg == option.alias))
            return &option;
    return nullptr;
}

const char* GetShellUsage()
{
    return kUsage;
}

// Builds the text afresh on each call and hands the caller its own string. The option part comes
// from kOptions, the rest from the fixed texts above.
std::string GetShellHelp()
{
    std::string text = kUsage;
    // The usage already ends its line, so the leading line end makes an empty one.
    text += "\nRuns the game bundle in BUNDLE_FOLDER, a folder holding Data/.\n\nOptions:\n";
    for (const ShellOptionHelp& option : kOptions)
    {
        // Builds the heading piece by piece: "--frames" becomes "  --frames N" and "--help"
        // becomes "  --help, -h". The meaning follows on a line of its own, indented by six spaces
        // and not wrapped.
        std::string names = std::string("  ") + option.name;
        if (option.alias != nullptr)
            names += std::string(", ") + option.alias;
        if (option.argument != nullptr)
            names += std::string(" ") + option.argument;
        text += names + "\n      " + option.meaning + "\n";
    }
    // The last option has ended its line, so one more line end separates the blocks.
    text += "\n";
    text += kInputLines;
    text += "\n";
    text += kClosing;
    return text;
}
