// What the stand-ins keep for the run and the helpers their entry points share.
#pragma once

#include "XCode/Classes/PluginStandIns/PluginStandIns.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct StandInState
{
    PluginStandInSettings settings;
    std::string deviceId;
    // Leaderboard service: sign-in, reported achievements (identifier, percent) in report order,
    // reported scores (leaderboard, value).
    bool signedIn = false;
    std::vector<std::pair<std::string, float>> achievements;
    std::vector<std::pair<std::string, long long>> scores;
    // Review prompt: calls since the last prompt, the next-prompt time (0: none), the answers kept.
    int reviewCalls = 0;
    double nextPromptTime = 0;
    bool reviewRefused = false;
    bool reviewRated = false;
    // Offer wall: the polled values and the display ad's origin.
    int tapPointsStatus = 0;
    int tapPoints = 0;
    int featuredAppStatus = 0;
    int earnedCurrencyStatus = 0;
    int displayAdX = 0, displayAdY = 0;
    bool displayAdShown = false;
    int displayAdShownX = 0, displayAdShownY = 0;
    // Ads and dialogs.
    bool bannerExists = false;
    bool hideShowEvents = false;
    bool interstitialLoaded = false;
    int badgeCount = 0;
};

std::mutex& StandInMutex();
StandInState& StandIn();
// Reads the settings on the first entry-point call of the run.
void EnsureStandInsStarted();
// Runs the answer on the worker after the settings' delay.
void ScheduleAnswer(std::function<void()> answer);
// Sends (object, method, text) from the worker.
void Answer(const char* objectName, const std::string& method, const std::string& text);
// A view that pauses the player while it is shown: pause now, answer and then resume.
void PauseForView();
void AnswerAndResume(const char* objectName, const std::string& method, const std::string& text);
void ResumeLater();
// A text the runtime frees.
char* HeapText(const std::string& text);
std::string TextOf(const char* text);
// True when the path lies inside the bundle's data or the player's data folder.
bool InsideDataFolders(const char* path, std::string* resolved);
