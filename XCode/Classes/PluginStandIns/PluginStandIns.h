// Desktop stand-ins for the native plug-ins the game's bindings call (banner ads, banner and
// interstitial ads, native dialogs, the leaderboard service, the offer wall). They define the 88
// entry points the player registers and answer as the plug-ins would: through the plug-in message
// queue, from a worker thread, or by the polled values of the offer wall. Nothing leaves the
// machine. Their behaviour comes from a settings file (docs/player.md, "Plug-in stand-ins").
#pragma once

#include <string>
#include <vector>

struct PluginStandInSettings
{
    bool bannerLoads = true;
    bool interstitialReady = true;
    int dialogButton = 0;            // the button an alert answers: 0 the first (the cancel button)
    bool promptCancelled = true;
    std::string promptText;
    std::string composerResult = "Cancelled";
    bool leaderboardAvailable = true;
    bool loginSucceeds = true;
    std::string alias = "Player";
    bool reportSucceeds = true;
    int offerWallPoints = 0;
    std::string deviceId;            // empty: a random identifier kept in the player's data folder
    int answerDelayMs = 0;
};

// One setting a line, "key value", "#" comments. A bad line is reported into errors as
// "plug-in stand-ins: line N: …" and skipped.
PluginStandInSettings ParsePluginStandInSettings(const std::string& text, std::vector<std::string>* errors);

// Starts the run's stand-ins over the settings text (null: the file TALMAR_PLUGIN_SCRIPT names,
// else the bundle's Data/Raw/plugin-standins.txt, else the built-in answers) with a fresh state.
void ResetPluginStandIns(const std::string* settingsText);

// Blocks until every answer scheduled so far has been handed to the message queue.
void WaitForPluginStandIns();

// How the stand-ins pause and resume the player (the player's PlayerPause unless a test sets one).
void SetPluginStandInPauseFunction(void (*pause)(bool paused));
