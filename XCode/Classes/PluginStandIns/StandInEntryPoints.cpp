// The 88 plug-in entry points the player registers, answered by the stand-ins. Texts are UTF-8
// (any argument may be null); a returned text is a heap copy the runtime frees; bool is 4 bytes.
#include "XCode/Classes/PluginStandIns/PluginStandInState.h"
#include "XCode/Classes/PluginStandIns/StandInFiles.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Answers the calls of ads, dialogs, the leaderboard service and the offer wall from one shared
// state guarded by a mutex. An entry point that reads or changes this state first makes sure the
// run has started, then takes the mutex, and either returns a value at once or queues a message
// for a named manager. Requests that open a view copy what they need, release the mutex, pause the
// player, and queue an answer that also resumes it. Offer wall requests send no message: a
// scheduled task publishes values that later calls poll. Scheduled tasks take the mutex
// themselves.
const char* const kAdManager = "AdManager";
const char* const kDialogManager = "NativeDialogManager";
const char* const kLeaderboardManager = "GameCenterManager";
const char* const kFieldSeparator = "|||";

// Reads the run's settings on first use, then holds the state's lock.
struct Started
{
    Started() { EnsureStandInsStarted(); }
};
// The base class is constructed before the guard member, so start-up has finished by the time the
// mutex is taken. The mutex is a plain std::mutex, so a thread that holds a Lock must not create a
// second one; helpers such as ShowAlert and OfferWallRequest take their own and have to be called
// without it.
struct Lock : Started
{
    std::lock_guard<std::mutex> guard{StandInMutex()};
};

// Starts nothing itself: the caller's Lock has done that, and must stay alive for as long as the
// returned reference is used.
StandInState& Start()
{
    return StandIn();
}

// Seconds since the system clock's epoch, with fractions. It is wall-clock time, so a change of
// the machine's clock also moves the review prompt's waiting time.
double Now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string Json(const std::string& text)
{
    std::string out = "\"";
    // The loop variable has to be unsigned: with a signed char, the bytes of a UTF-8 sequence
    // would be negative and fall into the control-character branch.
    for (unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", c);
            out += escape;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// Seventeen significant digits are enough to read the same double back. Whole values stay short,
// so 100 prints as 100, while a float of 33.3 widened to double prints as 33.299999237060547.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

// The achievements the service holds, as the achievement query answers them.
std::string AchievementsJson(const StandInState& s)
{
    std::string out = "[";
    // Taken once, so all entries of one answer carry the same date: the time of the query, not of
    // the report.
    const std::string date = Number(Now());
    for (size_t i = 0; i < s.achievements.size(); ++i)
    {
        const auto& a = s.achievements[i];
        out += (i ? "," : "") + std::string("{\"identifier\":") + Json(a.first) + ",\"completed\":" +
               (a.second >= 100.0F ? "true" : "false") + ",\"hidden\":false,\"lastReportedDate\":" + date +
               ",\"percentComplete\":" + Number(a.second) + "}";
    }
    return out + "]";
}

// An empty board or player means no filter on it. Stored scores all belong to the local player,
// whose identifier is "G:" plus the alias, so asking for another player gives "[]". The caller
// holds the lock.
std::string ScoresJson(const StandInState& s, const std::string& board, const std::string& player)
{
    std::string out = "[";
    int rank = 0;
    for (const auto& score : s.scores)
    {
        if (!board.empty() && score.first != board)
            continue;
        if (!player.empty() && player != "G:" + s.settings.alias)
            continue;
        const std::string value = std::to_string(score.second);
        // The test also advances the rank: the first match sees 0, writes no comma and gets rank
        // 1; the second sees 1, writes a comma and gets rank 2. Ranks thus count the matching
        // entries in stored order.
        if (rank++ > 0)
            out += ",";
        out += std::string("{\"category\":") + Json(score.first) + ",\"date\":" + Number(Now()) +
               ",\"formattedValue\":" + Json(value) + ",\"playerId\":" + Json("G:" + s.settings.alias) +
               ",\"rank\":" + std::to_string(rank) + ",\"value\":" + value + ",\"alias\":" + Json(s.settings.alias) +
               ",\"isFriend\":false}";
    }
    return out + "]";
}

// A request of the signed-in player; false (with the failure answer) when nobody is signed in.
bool SignedIn(const StandInState& s, const char* failure)
{
    if (s.signedIn)
        return true;
    // A null failure name makes the refusal silent, for requests that have no failure message to
    // send.
    if (failure)
        Answer(kLeaderboardManager, failure, "The local player is not signed in");
    return false;
}

// Answers with the title of the chosen button. The second button is chosen when dialogButton is 1
// and that button has a title; in other cases the first one answers, so a one-button alert works
// with any setting.
void ShowAlert(const std::string& first, const std::string& second)
{
    std::string title;
    {
        // The title is copied out and the lock ends with this block, so pausing the player happens
        // without the mutex held.
        Lock lock;
        title = Start().settings.dialogButton == 1 && !second.empty() ? second : first;
    }
    PauseForView();
    AnswerAndResume(kDialogManager, "alertViewClickedButton", title);
}

// The answer is either the cancel message with an empty text or the configured text. With two
// fields the same text fills both, joined by the separator: "abc" is sent as "abc|||abc".
void ShowPrompt(bool twoFields)
{
    bool cancelled;
    std::string text;
    {
        Lock lock;
        cancelled = Start().settings.promptCancelled;
        text = StandIn().settings.promptText;
    }
    PauseForView();
    if (cancelled)
        AnswerAndResume(kDialogManager, "alertPromptCancelled", "");
    else
        AnswerAndResume(kDialogManager, "alertPromptEnteredText", twoFields ? text + kFieldSeparator + text : text);
}

// The argument is the name of the message to send, which lets mail and SMS share the one
// configured result.
void ShowComposer(const char* answer)
{
    std::string result;
    {
        Lock lock;
        result = Start().settings.composerResult;
    }
    PauseForView();
    AnswerAndResume(kDialogManager, answer, result);
}

// A page, a store link or a mail is logged, never opened.
void LogInsteadOfOpening(const char* what, const char* text)
{
    LogString(std::string("plug-in stand-ins: ") + what + " " + TextOf(text) + " (not opened)");
}

enum class PointsChange
{
    Query,
    Spend,
    Award
};

// The balance after a request: a spend the balance cannot pay (or a negative amount) leaves it as
// it is, an award stops at the largest balance; nothing wraps.
int32_t ChangedBalance(int32_t balance, PointsChange change, int32_t amount)
{
    if (change == PointsChange::Query || amount < 0)
        return balance;
    // Computed in 64 bits so that the sum or difference of two 32-bit values cannot overflow
    // before it is checked.
    const int64_t changed = change == PointsChange::Spend ? int64_t(balance) - amount : int64_t(balance) + amount;
    // Spending 15 from a balance of 10 gives -5, so the balance stays 10; spending 10 gives 0 and
    // is accepted.
    if (change == PointsChange::Spend)
        return changed < 0 ? balance : int32_t(changed);
    // Only the upper end needs a limit, because negative amounts were turned away above. A balance
    // of 2147483000 with 1000 awarded would be 2147484000 and becomes 2147483647.
    return int32_t(std::min<int64_t>(changed, INT32_MAX));
}

// Works in two steps: the balance changes at once, but the polled points keep their old value
// until the scheduled task copies the balance and sets the status to 1.
void OfferWallRequest(PointsChange change, int32_t amount)
{
    {
        Lock lock;
        StandInState& s = Start();
        // Cleared before the task is scheduled; done afterwards, it could wipe out the 1 of a task
        // that had already run and leave the caller polling forever.
        s.tapPointsStatus = 0;
        s.settings.offerWallPoints = ChangedBalance(s.settings.offerWallPoints, change, amount);
    }
    ScheduleAnswer([] {
        std::lock_guard<std::mutex> lock(StandInMutex());
        // Reads the balance when the task runs, not when it was requested. With 100 points and
        // quick spends of 30 and 20, the first task may already publish 50.
        StandIn().tapPoints = StandIn().settings.offerWallPoints;
        StandIn().tapPointsStatus = 1;
    });
}
} // namespace

extern "C"
{
// ---- system banner ads ----
void _iAdCreateAdBanner(int32_t bannerOnBottom)
{
    (void)bannerOnBottom;
    Lock lock;
    StandInState& s = Start();
    // Creating a banner that already exists sends no second message; it has to be destroyed first.
    if (s.bannerExists)
        return;
    s.bannerExists = true;
    // With events switched off nothing is sent here; _iAdFireHideShowEvents reports the existing
    // banner when they are switched on.
    if (s.hideShowEvents)
        Answer(kAdManager, "adViewDidShow", s.settings.bannerLoads ? "1" : "0");
}

void _iAdDestroyAdBanner()
{
    Lock lock;
    Start().bannerExists = false;
}

void _iAdRotateToOrientation(int32_t orientation)
{
    (void)orientation;
}

void _iAdFireHideShowEvents(int32_t fire)
{
    Lock lock;
    StandInState& s = Start();
    s.hideShowEvents = fire != 0;
    // Catches up on a banner created before events were enabled. Each enabling call sends the
    // message again while the banner exists.
    if (s.hideShowEvents && s.bannerExists)
        Answer(kAdManager, "adViewDidShow", s.settings.bannerLoads ? "1" : "0");
}

// ---- banner and interstitial ads: no messages, the interstitial polled ----
void _adMobInit(const char*) {}
void _adMobCreateBanner(int32_t, float, float) {}
void _adMobDestroyBanner() {}
void _adMobRotateToOrientation(int32_t) {}

void _adMobRequestInterstitalAd(const char*)
{
    Lock lock;
    StandInState& s = Start();
    // Readiness is known as soon as the request returns. A request made while the settings say not
    // ready also clears an ad loaded earlier.
    s.interstitialLoaded = s.settings.interstitialReady;
}

int32_t _adMobIsInterstitialAdReady()
{
    Lock lock;
    return Start().interstitialLoaded ? 1 : 0;
}

void _adMobShowInterstitialAd()
{
    bool shown;
    {
        Lock lock;
        StandInState& s = Start();
        // Read and cleared under one lock, so a loaded ad is shown once; showing again needs a new
        // request.
        shown = s.interstitialLoaded;
        s.interstitialLoaded = false;
    }
    // Without a loaded ad the player is not paused. No message follows a shown ad, so resuming is
    // scheduled by itself.
    if (shown)
    {
        PauseForView();
        ResumeLater();
    }
}

void _adMobRegisterAppDownloadWithiTunesAppId(const char*) {}

// ---- native dialogs ----
char* _nativeDialogGetCurrentLanguage()
{
    return HeapText("en");
}

char* _nativeDialogGetLocalizedString(const char* key, const char* defaultValue)
{
    (void)key;
    return HeapText(TextOf(defaultValue));
}

void _nativeDialogShowAlertWithTitleMessageAndButton(const char*, const char*, const char* button)
{
    // The empty second title makes this button the answer whatever dialogButton says.
    ShowAlert(TextOf(button), "");
}

void _nativeDialogShowAlertWithTitleMessageAndButtons(const char*, const char*, const char* cancel, const char* other)
{
    ShowAlert(TextOf(cancel), TextOf(other));
}

void _nativeDialogSetPromptColors(uint32_t, uint32_t, uint32_t) {}

void _nativeDialogShowPromptWithOneField(const char*, const char*, const char*, int32_t)
{
    ShowPrompt(false);
}

void _nativeDialogShowPromptWithTwoFields(const char*, const char*, const char*, const char*, int32_t)
{
    ShowPrompt(true);
}

void _nativeDialogShowWebPage(const char* url, int32_t)
{
    LogInsteadOfOpening("web page", url);
}

int32_t _nativeDialogIsEmailAvailable()
{
    return 1;
}

int32_t _nativeDialogIsSMSAvailable()
{
    return 1;
}

void _nativeDialogShowMailComposer(const char* to, const char*, const char*, int32_t)
{
    LogInsteadOfOpening("mail to", to);
    ShowComposer("mailComposerFinishedWithResult");
}

void _nativeDialogShowMailComposerWithAttachment(const char* path, const char*, const char*, const char* to, const char*,
                                                 const char*, int32_t)
{
    std::string resolved;
    std::error_code error;
    // The folder check comes first because it fills in the resolved path that the file test uses.
    // The error_code overload reports a file system error as "not a regular file" instead of
    // throwing.
    if (!InsideDataFolders(path, &resolved) || !fs::is_regular_file(resolved, error))
    {
        LogString("plug-in stand-ins: no mail composer: the attachment " + TextOf(path) +
                  " is not a file of the data folders");
        // Leaves before the player is paused, and sends no composer result.
        return;
    }
    LogInsteadOfOpening("mail with an attachment to", to);
    ShowComposer("mailComposerFinishedWithResult");
}

void _nativeDialogShowSMSComposer(const char*)
{
    ShowComposer("smsComposerFinishedWithResult");
}

void _nativeDialogShowActivityView() {}
void _nativeDialogHideActivityView() {}
void _nativeDialogShowBezelActivityViewWithLabel(const char*) {}
void _nativeDialogShowBezelActivityViewWithImage(const char*, const char*) {}

void _nativeDialogAskForReviewImmediately(const char*, const char*, const char*)
{
    // Does not touch the call count, the waiting time or the rated flag of
    // _nativeDialogAskForReview.
    ShowAlert("Remind me later", "Yes, rate it!");
}

// The review rule: count the call; once the count reaches the threshold and the hours since the
// first qualifying call have passed, the three-button alert (answered as the settings say).
void _nativeDialogAskForReview(int32_t launches, int32_t hours, const char* title, const char* message, const char* url)
{
    {
        Lock lock;
        StandInState& s = Start();
        if (s.reviewRefused || s.reviewRated)
            return;
        // With a threshold of 3 the first two calls end here and the third goes on. The count is
        // not reset while the waiting time runs, so later calls pass this test too.
        if (++s.reviewCalls < launches)
            return;
        const double now = Now();
        // Zero means no waiting time has been set. The first qualifying call sets one and shows
        // nothing: 24 hours put the prompt 86400 seconds ahead. With hours at 0 or below the
        // prompt follows right away.
        if (s.nextPromptTime == 0 && hours > 0)
        {
            s.nextPromptTime = now + hours * 3600.0;
            return;
        }
        if (now < s.nextPromptTime)
            return;
        // Starts a new round, so a player who did not rate must reach the threshold again before
        // the next prompt.
        s.reviewCalls = 0;
        s.nextPromptTime = 0;
    }
    LogString(std::string("plug-in stand-ins: review prompt \"") + TextOf(title) + "\": " + TextOf(message) +
              " [Remind me later] [Yes, rate it!] [Don't ask again]");
    bool rated;
    {
        Lock lock;
        rated = StandIn().settings.dialogButton == 1;
        StandIn().reviewRated = rated;
        // The wait for the next round starts at this prompt. As the time is no longer zero, the
        // next round does not begin another wait when it reaches the threshold.
        if (!rated && hours > 0)
            StandIn().nextPromptTime = Now() + hours * 3600.0;
    }
    if (rated)
        LogInsteadOfOpening("store page", url);
    // Called after the lock above is released, because ShowAlert takes it again. It applies the
    // same dialogButton test, so the button it answers matches the rated flag.
    ShowAlert("Remind me later", "Yes, rate it!");
}

void _nativeDialogSetPopoverPoint(float, float) {}

void _nativeDialogPromptForPhoto(float)
{
    // No photo is offered: the picker pauses the player like other views and is then cancelled.
    PauseForView();
    AnswerAndResume(kDialogManager, "imagePickerDidCancel", "");
}

void _nativeDialogResizeImageAtPath(const char* path, float, float)
{
    // Only the location is checked, so the resolved path is not asked for; the image is left as it
    // is in either case.
    if (!InsideDataFolders(path, nullptr))
        LogString("plug-in stand-ins: image " + TextOf(path) + " is not a file of the data folders; not resized");
}

char* _nativeDialogGetImageSize(const char* path)
{
    std::string resolved;
    uint32_t width = 0, height = 0;
    // A path outside the data folders and a file whose PNG size cannot be read both give "0,0". A
    // readable image of 640 by 480 gives "640,480".
    if (!InsideDataFolders(path, &resolved) || !PngFileSize(resolved, width, height))
        return HeapText("0,0");
    return HeapText(std::to_string(width) + "," + std::to_string(height));
}

void _nativeDialogSaveImageToPhotoAlbum(const char* path)
{
    if (!InsideDataFolders(path, nullptr))
        LogString("plug-in stand-ins: image " + TextOf(path) + " is not a file of the data folders; not saved");
}

void _nativeDialogSetPushNotificationCredentials(const char*, const char*) {}

void _nativeDialogRegisterForRemoteNotifications(int32_t)
{
    Started started;
    Answer(kDialogManager, "remoteRegistrationDidFail", "Remote notifications are not available on this machine");
}

int32_t _nativeDialogGetEnabledRemoteNotificationTypes()
{
    return 0;
}

int32_t _nativeDialogGetBadgeCount()
{
    Lock lock;
    return Start().badgeCount;
}

void _nativeDialogSetBadgeCount(int32_t count)
{
    Lock lock;
    Start().badgeCount = count;
}

// Extracts the archive into the destination folder; both must lie in the data folders, and an
// archive with an entry that would land outside the destination is refused as a whole.
int32_t _nativeDialogUnzipFile(const char* zip, const char* destination)
{
    std::string archivePath, destinationPath;
    // Extraction uses the resolved paths this check produces, not the caller's texts. The result 0
    // covers both a refused path and a failed extraction.
    if (!InsideDataFolders(zip, &archivePath) || !InsideDataFolders(destination, &destinationPath))
    {
        LogString("plug-in stand-ins: archive " + TextOf(zip) + " or folder " + TextOf(destination) +
                  " is not in the data folders; not extracted");
        return 0;
    }
    return ExtractStandInArchive(archivePath, destinationPath) ? 1 : 0;
}

int32_t _nativeDialogGetStatusBarOrientation()
{
    return 3;
}

char* _nativeDialogUniqueDeviceIdentifier()
{
    Lock lock;
    // The copy is made while the lock is held, so the caller's text does not depend on later
    // changes to the state.
    return HeapText(Start().deviceId);
}

char* _nativeDialogUniqueGlobalDeviceIdentifier()
{
    Lock lock;
    return HeapText(Start().deviceId);
}

// ---- leaderboard service ----
int32_t _gameCenterIsGameCenterAvailable()
{
    Lock lock;
    return Start().settings.leaderboardAvailable ? 1 : 0;
}

void _gameCenterAuthenticateLocalPlayer()
{
    Lock lock;
    StandInState& s = Start();
    if (!s.settings.leaderboardAvailable || !s.settings.loginSucceeds)
    {
        // A failed attempt also ends an earlier sign-in, so the requests that need a player fail
        // from here on.
        s.signedIn = false;
        Answer(kLeaderboardManager, "playerAuthenticationFailed", "The player could not be signed in");
        return;
    }
    s.signedIn = true;
    // Signing in queues two messages, the alias first and then the achievements, without a
    // separate achievement query.
    Answer(kLeaderboardManager, "playerDidAuthenticate", s.settings.alias);
    Answer(kLeaderboardManager, "achievementsDidLoad", AchievementsJson(s));
}

int32_t _gameCenterIsPlayerAuthenticated()
{
    Lock lock;
    return Start().signedIn ? 1 : 0;
}

char* _gameCenterPlayerAlias()
{
    Lock lock;
    StandInState& s = Start();
    return HeapText(s.signedIn ? s.settings.alias : "");
}

char* _gameCenterPlayerIdentifier()
{
    Lock lock;
    StandInState& s = Start();
    // This "G:" form, "G:Player" with the built-in alias, is what ScoresJson and
    // _gameCenterLoadPlayerData compare against; change all of them together.
    return HeapText(s.signedIn ? "G:" + s.settings.alias : "");
}

int32_t _gameCenterIsUnderage()
{
    return 0;
}

void _gameCenterRetrieveFriends()
{
    Lock lock;
    // Signed out, this request ends without any message.
    if (SignedIn(Start(), nullptr))
        Answer(kLeaderboardManager, "loadPlayerDataDidLoad", "[]");
}

// Takes a comma-separated list of identifiers and answers one entry for each, in the same order.
// The local player's entry carries the configured alias; other identifiers serve as their own
// alias.
void _gameCenterLoadPlayerData(const char* ids)
{
    Lock lock;
    StandInState& s = Start();
    if (!SignedIn(s, "loadPlayerDataDidFail"))
        return;
    std::string out = "[";
    std::istringstream list(TextOf(ids));
    std::string id;
    bool first = true;
    while (std::getline(list, id, ','))
    {
        // Empty items are skipped, so "G:Player,,G:Bob" gives two entries and an empty list gives
        // "[]". The separate first flag keeps the commas right when the leading item is skipped.
        if (id.empty())
            continue;
        const bool self = id == "G:" + s.settings.alias;
        out += (first ? "" : ",") + std::string("{\"playerId\":") + Json(id) + ",\"alias\":" +
               Json(self ? s.settings.alias : id) + ",\"isFriend\":false}";
        first = false;
    }
    Answer(kLeaderboardManager, "loadPlayerDataDidLoad", out + "]");
}

// The service has no list of boards, so it is built from the reported scores: each board appears
// once, in order of first report, with its identifier as its title. Before any report the answer
// is "{}".
void _gameCenterLoadLeaderboardLeaderboardTitles()
{
    Lock lock;
    StandInState& s = Start();
    if (!SignedIn(s, "loadCategoryTitlesDidFail"))
        return;
    std::string out = "{";
    std::vector<std::string> seen;
    for (const auto& score : s.scores)
    {
        bool known = false;
        for (const std::string& board : seen)
            known = known || board == score.first;
        if (known)
            continue;
        out += (seen.empty() ? "" : ",") + Json(score.first) + ":" + Json(score.first);
        seen.push_back(score.first);
    }
    Answer(kLeaderboardManager, "categoriesDidLoad", out + "}");
}

void _gameCenterReportScore(int64_t score, const char* board)
{
    Lock lock;
    StandInState& s = Start();
    const std::string id = TextOf(board);
    // Being signed out and a configured failure give the same message, carrying the board
    // identifier, and nothing is stored.
    if (!s.signedIn || !s.settings.reportSucceeds)
    {
        Answer(kLeaderboardManager, "reportScoreDidFail", id);
        return;
    }
    // Appends without comparing, so repeated reports to one board stay as separate scores and are
    // listed separately by the score queries.
    s.scores.push_back({id, static_cast<long long>(score)});
    Answer(kLeaderboardManager, "reportScoreDidFinish", id);
}

void _gameCenterShowLeaderboardWithTimeScope(int32_t) {}
void _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId(int32_t, const char*) {}

// The range and scope arguments are ignored: the answer holds all stored scores of all boards.
void _gameCenterRetrieveScores(int32_t, int32_t, int32_t, int32_t)
{
    Lock lock;
    StandInState& s = Start();
    if (SignedIn(s, "retrieveScoresDidFail"))
        Answer(kLeaderboardManager, "retrieveScoresDidLoad", ScoresJson(s, "", ""));
}

void _gameCenterRetrieveScoresForLeaderboard(int32_t, int32_t, int32_t, int32_t, const char* board)
{
    Lock lock;
    StandInState& s = Start();
    if (SignedIn(s, "retrieveScoresDidFail"))
        Answer(kLeaderboardManager, "retrieveScoresDidLoad", ScoresJson(s, TextOf(board), ""));
}

void _gameCenterRetrieveScoresForPlayerId(const char* player)
{
    Lock lock;
    StandInState& s = Start();
    if (SignedIn(s, "retrieveScoresForPlayerIdDidFail"))
        Answer(kLeaderboardManager, "retrieveScoresForPlayerIdDidLoad", ScoresJson(s, "", TextOf(player)));
}

void _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(const char* player, const char* board)
{
    Lock lock;
    StandInState& s = Start();
    if (SignedIn(s, "retrieveScoresForPlayerIdDidFail"))
        Answer(kLeaderboardManager, "retrieveScoresForPlayerIdDidLoad", ScoresJson(s, TextOf(board), TextOf(player)));
}

void _gameCenterReportAchievement(const char* identifier, float percent)
{
    Lock lock;
    StandInState& s = Start();
    const std::string id = TextOf(identifier);
    // An empty identifier is refused as well, since entries are found again by their identifier.
    if (!s.signedIn || !s.settings.reportSucceeds || id.empty())
    {
        Answer(kLeaderboardManager, "reportAchievementDidFail", "The achievement " + id + " could not be reported");
        return;
    }
    // Limits progress to 0 through 100, so a report of 250 counts as 100, the value at which
    // AchievementsJson calls an achievement completed.
    const float clamped = percent < 0.0F ? 0.0F : (percent > 100.0F ? 100.0F : percent);
    bool known = false;
    for (auto& a : s.achievements)
        if (a.first == id)
        {
            // Progress does not go back: after 40, a report of 25 leaves 40 and is still answered
            // as finished.
            a.second = clamped > a.second ? clamped : a.second;
            known = true;
        }
    if (!known)
        s.achievements.push_back({id, clamped});
    Answer(kLeaderboardManager, "reportAchievementDidFinish", id);
}

void _gameCenterGetAchievements()
{
    Lock lock;
    StandInState& s = Start();
    if (SignedIn(s, "loadAchievementsDidFail"))
        Answer(kLeaderboardManager, "achievementsDidLoad", AchievementsJson(s));
}

void _gameCenterResetAchievements()
{
    Lock lock;
    StandInState& s = Start();
    if (!SignedIn(s, "resetAchievementsDidFail"))
        return;
    // Clears achievements only; reported scores stay.
    s.achievements.clear();
    Answer(kLeaderboardManager, "resetAchievementsDidFinish", "");
}

void _gameCenterShowAchievements() {}

void _gameCenterRetrieveAchievementMetadata()
{
    Lock lock;
    if (SignedIn(Start(), "retrieveAchievementsMetaDataDidFail"))
        Answer(kLeaderboardManager, "achievementMetadataDidLoad", "[]");
}

void _gameCenterShowCompletionBannerForAchievements() {}

// ---- offer wall: polled values ----
void _RequestOfferWallConnect(const char*, const char*)
{
    // Connecting does no more than make sure the settings have been read; no status changes and no
    // message follows.
    Started started;
}

void _ActionComplete(const char*) {}
void _SetUserID(const char*) {}

void _ShowOffers()
{
    LogInsteadOfOpening("offer wall", "");
}

void _GetFeaturedApp()
{
    Started started;
    // Scheduled without holding the lock, since the task takes it when it runs. Until then
    // _GetFeaturedAppStatus returns the earlier value.
    ScheduleAnswer([] {
        std::lock_guard<std::mutex> lock(StandInMutex());
        StandIn().featuredAppStatus = 1;
    });
}

void _SetFeaturedAppDisplayCount(int32_t) {}
void _ShowFeaturedAppFullScreenAd() {}

int32_t _GetFeaturedAppStatus()
{
    Lock lock;
    return Start().featuredAppStatus;
}

void _ShowDefaultEarnedCurrencyAlert() {}

void _GetCurrencyPoints()
{
    // A query leaves the balance alone but still goes through the 0-then-1 status cycle, so
    // callers poll it like a spend or an award.
    OfferWallRequest(PointsChange::Query, 0);
}

void _SpendCurrencyPoints(int32_t amount)
{
    OfferWallRequest(PointsChange::Spend, amount);
}

void _AwardCurrencyPoints(int32_t amount)
{
    OfferWallRequest(PointsChange::Award, amount);
}

int32_t _GetCurrencyPointsStatus()
{
    Lock lock;
    // Becomes 0 when a request is made and 1 when a task has published the points. With several
    // requests under way, the first task to finish already sets it to 1.
    return Start().tapPointsStatus;
}

int32_t _QueryCurrencyPoints()
{
    Lock lock;
    // The last published points, which lag behind the balance while an answer is pending.
    return Start().tapPoints;
}

int32_t _GetEarnedCurrencyStatus()
{
    Lock lock;
    return Start().earnedCurrencyStatus;
}

void _GetDisplayAd()
{
    Lock lock;
    StandInState& s = Start();
    s.displayAdShown = true;
    // The shown position is a copy taken now, so a later _MoveDisplayAd does not alter it until
    // the ad is requested again.
    s.displayAdShownX = s.displayAdX;
    s.displayAdShownY = s.displayAdY;
    LogString("plug-in stand-ins: display ad 320 x 50 at (" + std::to_string(s.displayAdX) + ", " +
              std::to_string(s.displayAdY) + ")");
}

void _RefreshDisplayAd() {}

void _MoveDisplayAd(int32_t x, int32_t y)
{
    Lock lock;
    StandInState& s = Start();
    // Stores the position for the next _GetDisplayAd; it may be called before any ad has been
    // shown.
    s.displayAdX = x;
    s.displayAdY = y;
}

void _SetUserDefinedColorWithIntValue(int32_t) {}
void _SetTransitionEffect(int32_t) {}
void _InitVideoAd() {}
}
