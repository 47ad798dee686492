// Full-screen movies as duration-only playback on both player kinds.
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace
{
// Per control mode: the older player's control mode, the view controller's control style, cancel on touch.
const int kOlderControlMode[4] = {0, 1, 2, 2};
const int kControlStyle[4] = {2, 1, 0, 0};
const bool kCancelOnTouch[4] = {false, false, true, false};

const double kRestartGap = 0.75;     // older player: least time between a movie's end and the next start
const double kCancelTouchDelay = 0.5; // a cancel touch counts only after this much playing time

// The older player goes through waiting (when started too soon), preloading and playing. The view
// controller goes straight to playing inside the request. Both return to idle through Finish.
enum MovieState
{
    kIdle,
    kWaitingToStart, // older player: the delayed start
    kPreloading,     // older player: the preload notification comes on the next step
    kPlaying,
};

// Replaced as a whole by each accepted request. The kind is copied in, so changing gKind does not
// affect a movie already under way.
struct MovieContext
{
    MoviePlayerKind kind = kMoviePlayerViewController;
    MovieState state = kIdle;
    std::string filePath; // empty for URLs
    bool loadError = false;
    double startAt = 0.0;
    bool cancelViewShown = false;
    double cancelViewStartTime = 0.0;
    MoviePlaybackRecord record;
};

// True from the accepted request until Finish, so it also covers waiting and preloading.
bool gIsPlaying = false;
double gLastMovieEnd = 0.0;
MovieContext gMovie;
MoviePlayerKind gKind = kMoviePlayerViewController;
double (*gClock)() = nullptr;
void (*gMovieViewShown)(bool) = nullptr;
std::string gBundleFolderOverride;

double Now()
{
    // The timing in this file reads the clock here, so a test clock drives delays, the cancel
    // touch and the movie's end alike.
    return gClock ? gClock() : GetMonotonicTimeSeconds();
}

std::string BundleFolder()
{
    return gBundleFolderOverride.empty() ? GetBundlePath() : gBundleFolderOverride;
}

void RemoveCancelView()
{
    if (gMovie.cancelViewShown)
        SetTouchOverlayHandler(nullptr);
    gMovie.cancelViewShown = false;
}

// The common end of a movie, whether it ran out, was stopped or failed to open. It resumes the
// player and notes the end time, which the older player needs for its restart gap. Once gIsPlaying
// is false, further calls return at once.
void Finish()
{
    if (!gIsPlaying)
        return;
    RemoveCancelView();
    // RemoveCancelView clears the handler only if a cancel view was shown, but movies without one
    // install it too.
    SetTouchOverlayHandler(nullptr);
    // The hook hears false only if it could have heard true: a view controller movie whose file
    // was missing never has started set.
    if (gMovie.kind == kMoviePlayerViewController && gMovie.record.started && gMovieViewShown)
        gMovieViewShown(false);
    gMovie.state = kIdle;
    SetPlayerPause(kPlayerRunning);
    gLastMovieEnd = Now();
    gIsPlaying = false;
}

// The movie's view lies over the GL view: touches go to it. With cancel on touch, a touch that
// ends at least half a second into the movie stops it.
bool MovieViewTouch(int phase, double)
{
    if (!gIsPlaying)
        return false;
    if (gMovie.cancelViewShown && phase == 3 && Now() - gMovie.cancelViewStartTime >= kCancelTouchDelay)
    {
        RemoveCancelView();
        StopFullScreenMovie();
    }
    // Also answers true for the touch that has just stopped the movie, so that touch does not
    // reach the slots.
    return true;
}

void ShowCancelViewIfWanted()
{
    // Installed for each movie that starts playing, since touches are to be held back even when
    // they cannot cancel it.
    SetTouchOverlayHandler(&MovieViewTouch);
    if (!gMovie.record.cancelOnTouch)
        return;
    gMovie.cancelViewShown = true;
    gMovie.cancelViewStartTime = Now();
}

bool MovieSourceExists()
{
    if (gMovie.filePath.empty())
        return true; // a URL: the platform player is made; its length stays unknown
    std::FILE* file = std::fopen(gMovie.filePath.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

void BeginPlaying()
{
    gMovie.state = kPlaying;
    gMovie.record.startTime = Now();
    const double duration = gMovie.filePath.empty() ? -1.0 : ReadMovieDurationSeconds(gMovie.filePath);
    // A URL or an unreadable length becomes 0, so the next update in kPlaying finishes the movie.
    gMovie.record.duration = duration > 0.0 ? duration : 0.0;
    ShowCancelViewIfWanted();
}

void ActuallyStartTheMovie()
{
    if (gMovie.kind == kMoviePlayerOlder)
    {
        // The player is made now; whether the file loads is told by the preload notification.
        gMovie.record.started = true;
        gMovie.loadError = !MovieSourceExists();
        gMovie.state = kPreloading;
        return;
    }
    if (!MovieSourceExists())
    {
        // The view controller cannot be made: nothing is shown, and the request ends as finished
        // so the player does not stay paused.
        Finish();
        return;
    }
    gMovie.record.started = true;
    if (gMovieViewShown)
        gMovieViewShown(true);
    BeginPlaying();
}

std::uint32_t ReadBE32(const unsigned char* p)
{
    // Widened before shifting, because a byte of 128 or more shifted by 24 would not fit a signed
    // int.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint64_t ReadBE64(const unsigned char* p)
{
    return (std::uint64_t(ReadBE32(p)) << 32) | ReadBE32(p + 4);
}

// Looks for a box of the type among the boxes in [begin, end); outputs its payload range.
bool FindBox(std::FILE* file, std::uint64_t begin, std::uint64_t end, const char* type, std::uint64_t& payload,
             std::uint64_t& payloadEnd)
{
    std::uint64_t at = begin;
    // Stops after 4096 boxes, which bounds the work on a file made of many tiny ones.
    for (int guard = 0; guard < 4096 && at + 8 <= end; ++guard)
    {
        unsigned char header[16];
        if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 || std::fread(header, 1, 8, file) != 8)
            return false;
        // The size counts the header too. A box of size 24 at 0 has its payload from 8 to 24, and
        // the next box starts at 24.
        std::uint64_t size = ReadBE32(header);
        std::uint64_t headerSize = 8;
        // A size of 1 means the real size follows as 64 bits, making the header 16 bytes; 0 means
        // the box runs to the end of the range.
        if (size == 1)
        {
            if (std::fread(header + 8, 1, 8, file) != 8)
                return false;
            size = ReadBE64(header + 8);
            headerSize = 16;
        }
        else if (size == 0)
            size = end - at;
        // A size smaller than its header is refused, as a box must hold at least that and the scan
        // has to move forward.
        if (size < headerSize || at + size > end)
            return false;
        if (header[4] == type[0] && header[5] == type[1] && header[6] == type[2] && header[7] == type[3])
        {
            payload = at + headerSize;
            payloadEnd = at + size;
            return true;
        }
        at += size;
    }
    return false;
}
} // namespace

std::string MovieURLFromPath(const std::string& path, bool isURL)
{
    if (isURL)
        return path;
    const std::string relative = !path.empty() && path[0] == '/' ? path.substr(1) : "Data/Raw/" + path;
    std::string folder = BundleFolder();
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return "file://" + folder + "/" + relative;
}

// Finds the "moov" box, then "mvhd" inside it, and divides the duration there by its timescale:
// 9000 units at 600 per second are 15 seconds. The result is -1 when the file, a box or a usable
// timescale is not found.
double ReadMovieDurationSeconds(const std::string& filePath)
{
    std::FILE* file = std::fopen(filePath.c_str(), "rb");
    if (!file)
        return -1.0;
    double seconds = -1.0;
    std::uint64_t moov = 0, moovEnd = 0, mvhd = 0, mvhdEnd = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long length = std::ftell(file);
        if (length > 0 && FindBox(file, 0, static_cast<std::uint64_t>(length), "moov", moov, moovEnd) &&
            FindBox(file, moov, moovEnd, "mvhd", mvhd, mvhdEnd))
        {
            unsigned char body[32];
            // Reads no more than the buffer holds and no more than the box contains.
            const size_t available = static_cast<size_t>(std::min<std::uint64_t>(mvhdEnd - mvhd, sizeof(body)));
            if (std::fseek(file, static_cast<long>(mvhd), SEEK_SET) == 0 &&
                std::fread(body, 1, available, file) == available && available >= 20)
            {
                std::uint32_t timescale = 0;
                std::uint64_t duration = 0;
                // The first byte is the version. Version 1 has 64-bit times, which push the fields
                // back and need 32 bytes; version 0 needs the 20 already checked. Otherwise
                // timescale stays 0 and the length stays unknown.
                if (body[0] == 1 && available >= 32)
                {
                    timescale = ReadBE32(body + 20);
                    duration = ReadBE64(body + 24);
                }
                else if (body[0] == 0)
                {
                    timescale = ReadBE32(body + 12);
                    duration = ReadBE32(body + 16);
                }
                if (timescale != 0)
                    seconds = static_cast<double>(duration) / timescale;
            }
        }
    }
    std::fclose(file);
    return seconds;
}

// Accepts a request only when no movie is under way, then fills a fresh context, pauses the player
// and starts the movie now or after a delay. A request during a movie, or with an empty path, is
// dropped.
void PlayFullScreenMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode,
                         bool isURL)
{
    if (gIsPlaying || path.empty())
        return;
    if (controlMode < 0 || controlMode > 3)
        controlMode = kMovieControlFull; // the mapping tables have four entries
    const std::string url = MovieURLFromPath(path, isURL);

    gMovie = MovieContext();
    gMovie.kind = gKind;
    // MovieURLFromPath adds the prefix without escaping the path, so dropping its 7 characters
    // gives a name that can be opened.
    if (!isURL)
        gMovie.filePath = url.substr(7); // after "file://"
    gMovie.record.url = url;
    for (int i = 0; i < 4; ++i)
        gMovie.record.backgroundColor[i] = color[i] / 255.0F;
    gMovie.record.controlValue = gKind == kMoviePlayerOlder ? kOlderControlMode[controlMode] : kControlStyle[controlMode];
    gMovie.record.scalingMode = scalingMode;
    gMovie.record.cancelOnTouch = kCancelOnTouch[controlMode];

    HideKeyboard();

    // Both steps come before the start, because a missing file makes the view controller kind call
    // Finish right away. Finish does nothing unless gIsPlaying is set, and its resume has to
    // follow this pause.
    gIsPlaying = true;
    SetPlayerPause(kPlayerPaused);
    if (gKind == kMoviePlayerOlder)
    {
        const double sinceLastEnd = static_cast<float>(Now()) - gLastMovieEnd;
        if (sinceLastEnd < kRestartGap)
        {
            gMovie.state = kWaitingToStart;
            // Waits out the rest of the gap plus a tenth of a second: 0.25 seconds after the last
            // end, that is 0.75 - 0.25 + 0.1 = 0.6 seconds.
            gMovie.startAt = Now() + (kRestartGap - sinceLastEnd + 0.1);
            return;
        }
    }
    ActuallyStartTheMovie();
}

bool IsMoviePlaying()
{
    return gIsPlaying;
}

void StopFullScreenMovie()
{
    if (!gIsPlaying)
        return;
    // Also calls off a movie still waiting or preloading, since Finish puts the state back to
    // idle.
    Finish();
}

// Moves the movie on by at most one state per call, so the older player spends at least one step
// in preloading before it plays or fails.
void UpdateMoviePlayback()
{
    if (!gIsPlaying)
        return;
    switch (gMovie.state)
    {
    case kWaitingToStart:
        if (Now() >= gMovie.startAt)
            ActuallyStartTheMovie();
        break;
    case kPreloading:
        if (gMovie.loadError)
        {
            ReportLogEntryString("The movie file could not be opened: " + gMovie.filePath, 0,
                                 "PlatformDependent/iPhonePlayer/iPhoneVideo", 219, 1, 0, 0);
            // Without this the player would stay paused for a movie that cannot play.
            Finish();
        }
        else
            BeginPlaying();
        break;
    case kPlaying:
        if (Now() - gMovie.record.startTime >= gMovie.record.duration)
            Finish(); // the end of the file
        break;
    case kIdle:
        break;
    }
}

void SetMovieViewShownHook(void (*hook)(bool shown))
{
    gMovieViewShown = hook;
}

MoviePlaybackRecord GetMoviePlaybackRecord()
{
    // A copy that outlasts the movie: Finish leaves the record alone until the next accepted
    // request or a reset.
    return gMovie.record;
}

double GetLastMovieEndTime()
{
    return gLastMovieEnd;
}

void SetMovieClockForTests(double (*clock)())
{
    gClock = clock;
}

void SetMoviePlayerKindForTests(MoviePlayerKind kind)
{
    // Takes effect with the next request.
    gKind = kind;
}

void SetMovieBundleFolderForTests(const std::string& folder)
{
    // An empty folder brings back the real bundle path.
    gBundleFolderOverride = folder;
}

// Drops the movie without going through Finish, so the player's pause state is not changed and the
// view hook is not called.
void ResetMoviePlaybackForTests()
{
    SetTouchOverlayHandler(nullptr);
    gIsPlaying = false;
    gLastMovieEnd = 0.0;
    gMovie = MovieContext();
    gKind = kMoviePlayerViewController;
    gClock = nullptr;
    gMovieViewShown = nullptr;
    gBundleFolderOverride.clear();
}
