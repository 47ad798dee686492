// Full-screen movie playback. No picture or sound is shown on this platform: a movie is played as
// its duration (read from the file's header for MP4 and QuickTime files, 0 for anything else and
// for URLs), during which the player is paused and touches go to the movie's view; the end
// restores everything as a finished movie does. Two player kinds exist as on the device: the movie
// view controller (default) and the older bare movie player, which delays a start that follows
// the previous movie's end closely.
#pragma once

#include <string>

enum MovieControlMode
{
    kMovieControlFull = 0,
    kMovieControlMinimal = 1,
    kMovieControlCancelOnTouch = 2,
    kMovieControlHidden = 3,
};

enum MoviePlayerKind
{
    kMoviePlayerViewController = 0, // presented from the root view controller
    kMoviePlayerOlder = 1,          // the bare movie player of older systems
};

// colour: r, g, b, a bytes. Nothing happens while a movie plays or for an empty path. A file path
// without a leading "/" is looked up under "Data/Raw/" of the application bundle.
void PlayFullScreenMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode,
                         bool isURL);
bool IsMoviePlaying();
// The movie's stop (as its Done button does).
void StopFullScreenMovie();

// The platform's run-loop step: starts a delayed movie, reports the preload and ends a movie whose
// duration has passed.
void UpdateMoviePlayback();

// The URL a path becomes: the text itself for a URL, else the file below the bundle folder.
std::string MovieURLFromPath(const std::string& path, bool isURL);
// Seconds of an MP4/QuickTime file from its movie header; negative when unknown or unreadable.
double ReadMovieDurationSeconds(const std::string& filePath);

// The shell's part: telling the view controller that a movie view is on screen.
void SetMovieViewShownHook(void (*hook)(bool shown));

// What the current (or last) movie was given (tests).
struct MoviePlaybackRecord
{
    std::string url;
    float backgroundColor[4] = {0, 0, 0, 0};
    int controlValue = 0; // mapped for the player kind
    int scalingMode = 0;
    bool cancelOnTouch = false;
    bool started = false;  // the platform player exists
    double startTime = 0.0; // when it began to play
    double duration = 0.0;
};
MoviePlaybackRecord GetMoviePlaybackRecord();
double GetLastMovieEndTime();

// Tests: the clock (seconds), the player kind, and a clean state.
void SetMovieClockForTests(double (*clock)());
void SetMoviePlayerKindForTests(MoviePlayerKind kind);
// Tests: the bundle folder movie files are looked up in (default: the application bundle).
void SetMovieBundleFolderForTests(const std::string& folder);
void ResetMoviePlaybackForTests();
