// Script-module and plug-in entry registration.
#include "XCode/Classes/RegisterMonoModules.h"

#include "Runtime/Mono/MonoUtility.h"

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace
{
// Ahead-of-time modules in registration order. The JIT runtime compiles on demand, so the table
// only documents the order; no module information record exists in this program.
const char* const kScriptModules[] = {
    "Assembly-CSharp-firstpass", "Assembly-CSharp", "Assembly-TalmarScript-firstpass", "Assembly-TalmarScript",
    "Boo.Lang", "Mono.Security", "System.Core", "System", "TalmarEngine", "TalmarScript.Lang", "mscorlib",
};

// Plug-in entry points, in registration order: banner advertising of the platform (4), the banner
// and interstitial plug-in (8), the native-dialog plug-in (33), the leaderboard service (22) and the
// offer-wall plug-in (21).
const char* const kPluginEntryNames[] = {
    "_iAdCreateAdBanner", "_iAdDestroyAdBanner", "_iAdRotateToOrientation", "_iAdFireHideShowEvents",

    "_adMobInit", "_adMobCreateBanner", "_adMobDestroyBanner", "_adMobRotateToOrientation",
    "_adMobRequestInterstitalAd", "_adMobIsInterstitialAdReady", "_adMobShowInterstitialAd",
    "_adMobRegisterAppDownloadWithiTunesAppId",

    "_nativeDialogGetCurrentLanguage", "_nativeDialogGetLocalizedString",
    "_nativeDialogShowAlertWithTitleMessageAndButton", "_nativeDialogShowAlertWithTitleMessageAndButtons",
    "_nativeDialogSetPromptColors", "_nativeDialogShowPromptWithOneField", "_nativeDialogShowPromptWithTwoFields",
    "_nativeDialogShowWebPage", "_nativeDialogIsEmailAvailable", "_nativeDialogIsSMSAvailable",
    "_nativeDialogShowMailComposer", "_nativeDialogShowMailComposerWithAttachment", "_nativeDialogShowSMSComposer",
    "_nativeDialogShowActivityView", "_nativeDialogHideActivityView", "_nativeDialogShowBezelActivityViewWithLabel",
    "_nativeDialogShowBezelActivityViewWithImage", "_nativeDialogAskForReview",
    "_nativeDialogAskForReviewImmediately", "_nativeDialogSetPopoverPoint", "_nativeDialogPromptForPhoto",
    "_nativeDialogResizeImageAtPath", "_nativeDialogGetImageSize", "_nativeDialogSaveImageToPhotoAlbum",
    "_nativeDialogSetPushNotificationCredentials", "_nativeDialogRegisterForRemoteNotifications",
    "_nativeDialogGetEnabledRemoteNotificationTypes", "_nativeDialogGetBadgeCount", "_nativeDialogSetBadgeCount",
    "_nativeDialogUnzipFile", "_nativeDialogGetStatusBarOrientation", "_nativeDialogUniqueDeviceIdentifier",
    "_nativeDialogUniqueGlobalDeviceIdentifier",

    "_gameCenterIsGameCenterAvailable", "_gameCenterAuthenticateLocalPlayer", "_gameCenterIsPlayerAuthenticated",
    "_gameCenterPlayerAlias", "_gameCenterPlayerIdentifier", "_gameCenterIsUnderage", "_gameCenterRetrieveFriends",
    "_gameCenterLoadPlayerData", "_gameCenterLoadLeaderboardLeaderboardTitles", "_gameCenterReportScore",
    "_gameCenterShowLeaderboardWithTimeScope", "_gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId",
    "_gameCenterRetrieveScores", "_gameCenterRetrieveScoresForLeaderboard", "_gameCenterRetrieveScoresForPlayerId",
    "_gameCenterRetrieveScoresForPlayerIdAndLeaderboard", "_gameCenterReportAchievement",
    "_gameCenterGetAchievements", "_gameCenterResetAchievements", "_gameCenterShowAchievements",
    "_gameCenterRetrieveAchievementMetadata", "_gameCenterShowCompletionBannerForAchievements",

    "_RequestOfferWallConnect", "_ActionComplete", "_SetUserID", "_ShowOffers", "_GetFeaturedApp",
    "_SetFeaturedAppDisplayCount", "_ShowFeaturedAppFullScreenAd", "_GetFeaturedAppStatus",
    "_ShowDefaultEarnedCurrencyAlert", "_GetCurrencyPoints", "_SpendCurrencyPoints", "_AwardCurrencyPoints",
    "_GetCurrencyPointsStatus", "_QueryCurrencyPoints", "_GetEarnedCurrencyStatus", "_GetDisplayAd",
    "_RefreshDisplayAd", "_MoveDisplayAd", "_SetUserDefinedColorWithIntValue", "_SetTransitionEffect",
    "_InitVideoAd",
};
// Taken from the array, so it follows the table: 4 + 8 + 33 + 22 + 21 = 88.
constexpr int kPluginEntryCount = sizeof(kPluginEntryNames) / sizeof(kPluginEntryNames[0]);
// Stops the build when a name is added or dropped without changing the number. It also catches a
// lost comma, which would join two neighbouring literals into one name and leave 87. A misspelt or
// moved name passes.
static_assert(kPluginEntryCount == 88, "the plug-in entry list has 88 entries");
// RegisterScriptModules hands out the module table as a bare address with no length, so this is
// where a changed number of modules shows.
static_assert(sizeof(kScriptModules) / sizeof(kScriptModules[0]) == 11, "eleven script modules");

// Empty until RegisterScriptModules fills it. The name pointers refer to the literals of
// kPluginEntryNames, which live as long as the program. No lock guards it, so it must not be
// refilled while another thread searches it.
std::vector<PluginEntry> gPluginEntries;
} // namespace

// May be called again: the table is cleared and refilled, so it holds 88 entries and not 176 after
// a second call. Pointers into the table taken before such a call must be fetched anew.
const void* RegisterScriptModules()
{
    // Engine-to-script calls of the player go through the methods' direct entries.
    SetDirectCallsEnabled(true);
    // The entry points are resolved in the program's own symbol table, where the managed bindings'
    // imports from the program itself also look.
    gPluginEntries.clear();
    // A name that dlsym does not find is still added, with a null function, so entry i here
    // belongs to name i of kPluginEntryNames. A function in the executable itself is found only
    // when it is exported to the dynamic symbol table, and under exactly the spelling in the list,
    // underscore included.
    for (const char* name : kPluginEntryNames)
        gPluginEntries.push_back(PluginEntry{name, dlsym(RTLD_DEFAULT, name)});
    return kScriptModules;
}

// Reads the constant table, so it answers all 88 names even before registration. count is written
// without a test and must not be null.
const char* const* GetPluginEntryNames(int* count)
{
    *count = kPluginEntryCount;
    return kPluginEntryNames;
}

// Before registration the count is 0 and the pointer may be null, so walk it by the count and not
// by looking for an end mark. The vector keeps ownership of the entries.
const PluginEntry* GetPluginEntries(int* count)
{
    *count = static_cast<int>(gPluginEntries.size());
    return gPluginEntries.data();
}

// Compares whole names one after another, so name must be a real string; null would reach strcmp.
void* FindPluginEntry(const char* name)
{
    for (const PluginEntry& entry : gPluginEntries)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    // Null has several meanings for the caller: the name is not in the list, registration has not
    // run, or the name is listed but dlsym found no function. Before registration even
    // "_adMobInit" gives null.
    return nullptr;
}

// A fixed answer that consults no table, so it may be asked before RegisterScriptModules.
bool IsAOTLookupEnabled()
{
    return false;
}
