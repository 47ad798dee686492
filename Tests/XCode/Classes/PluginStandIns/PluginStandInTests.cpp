// The plug-in stand-ins called as the bindings call them: their answers are read back from the
// plug-in message queue as the (object, method, text) triples the managers would receive, after
// waiting for the worker (never by counting frames).
#include "XCode/Classes/PluginStandIns/PluginStandIns.h"
#include "XCode/Classes/PluginStandIns/PluginStandInState.h"
#include "XCode/Classes/PluginStandIns/StandInFiles.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// C linkage leaves parameter types out of the linked name, so the linker accepts a declaration
// here whose arguments differ from the definition. When an entry point's signature changes, change
// it here too; otherwise the test calls it with wrong arguments and no build error shows it.
extern "C"
{
void _gameCenterAuthenticateLocalPlayer();
int32_t _gameCenterIsPlayerAuthenticated();
void _gameCenterRetrieveFriends();
void _gameCenterReportScore(int64_t score, const char* board);
void _gameCenterReportAchievement(const char* identifier, float percent);
void _gameCenterGetAchievements();
char* _gameCenterPlayerAlias();
void _nativeDialogShowAlertWithTitleMessageAndButtons(const char*, const char*, const char*, const char*);
void _nativeDialogAskForReview(int32_t, int32_t, const char*, const char*, const char*);
char* _nativeDialogGetImageSize(const char* path);
int32_t _nativeDialogUnzipFile(const char* zip, const char* destination);
char* _nativeDialogUniqueDeviceIdentifier();
void _GetCurrencyPoints();
void _SpendCurrencyPoints(int32_t amount);
void _AwardCurrencyPoints(int32_t amount);
int32_t _GetCurrencyPointsStatus();
int32_t _QueryCurrencyPoints();
void _MoveDisplayAd(int32_t x, int32_t y);
void _GetDisplayAd();
void _gameCenterLoadPlayerData(const char* ids);
void _gameCenterLoadLeaderboardLeaderboardTitles();
void _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(const char* player, const char* board);
void _nativeDialogShowMailComposerWithAttachment(const char*, const char*, const char*, const char*, const char*, const char*,
                                                 int32_t);
char* _nativeDialogGetLocalizedString(const char* key, const char* defaultValue);
}

namespace fs = std::filesystem;

namespace
{
// What the queue delivered, one line each: "object method text", and "pause"/"resume".
std::vector<std::string> gEvents;
// The texts newString has handed out. A handle is the text's position counted from 1, so the first
// text has handle 1 and no handle is a null pointer.
std::vector<std::string> gTexts;

void RecordPause(bool paused)
{
    gEvents.push_back(paused ? "pause" : "resume");
}

// Puts a recording delivery behind the message queue. A typical test sets the plug-in state with
// Settings, calls entry points and then reads Answers(), which empties the event list for the next
// step.
class PluginStandInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        NativeMessageDelivery delivery;
        // The object handle is a heap copy of its name, so the event line can be built from the
        // handle alone. A name other than these three gives null, and sendMessageToScripts frees
        // the copy.
        delivery.findGameObject = [](const char* name) -> void* {
            const std::string n = name;
            return n == "GameCenterManager" || n == "NativeDialogManager" || n == "AdManager" ? (void*)strdup(name) : nullptr;
        };
        delivery.newString = [](const char* utf8) -> void* {
            gTexts.push_back(utf8);
            return (void*)(gTexts.size());
        };
        // Turns the handle back into a text (handle 1 is gTexts[0]) and ends the life of the
        // object copy made by findGameObject, so an object handle can be sent to once.
        delivery.sendMessageToScripts = [](void* gameObject, const char* method, void* argument) {
            gEvents.push_back(std::string(static_cast<char*>(gameObject)) + " " + method + " " +
                              gTexts[reinterpret_cast<size_t>(argument) - 1]);
            std::free(gameObject);
            return true;
        };
        SetNativeMessageDelivery(delivery);
        SetPluginStandInPauseFunction(&RecordPause);
        // Messages left in the queue by an earlier test are delivered now, into lists that are
        // cleared right after. The recording delivery must be set before this, and clearing first
        // would leave the old events in the new test.
        GetNativeMessageQueue().DeliverAll();
        gEvents.clear();
        gTexts.clear();
    }

    void TearDown() override
    {
        SetPluginStandInPauseFunction(nullptr);
        SetNativeMessageDelivery(NativeMessageDelivery());
    }

    static void Settings(const std::string& text)
    {
        const std::string withId = "device.id test-device\n" + text;
        ResetPluginStandIns(&withId);
        gEvents.clear();
    }

    // Waits for the worker, then delivers as a frame would.
    static std::vector<std::string> Answers()
    {
        // The worker has to finish before the queue is emptied, or a message it posts later would
        // show up in the next call's answers.
        WaitForPluginStandIns();
        GetNativeMessageQueue().DeliverAll();
        std::vector<std::string> answers = gEvents;
        gEvents.clear();
        return answers;
    }

    // Takes over a string an entry point returned and frees it, so the pointer is dead after the
    // call. A null becomes "(null)", which keeps it apart from an empty string.
    static std::string Take(char* text)
    {
        std::string copy = text ? text : "(null)";
        std::free(text);
        return copy;
    }
};

using Lines = std::vector<std::string>;

TEST_F(PluginStandInTest, SignInAnswersTheAliasAndTheAchievementsOrTheFailure)
{
    Settings("leaderboard.login ok\nleaderboard.alias Ada\n");
    _gameCenterAuthenticateLocalPlayer();
    EXPECT_EQ(Answers(), (Lines{"GameCenterManager playerDidAuthenticate Ada", "GameCenterManager achievementsDidLoad []"}));
    EXPECT_EQ(_gameCenterIsPlayerAuthenticated(), 1);
    EXPECT_EQ(Take(_gameCenterPlayerAlias()), "Ada");

    Settings("leaderboard.login fail\n");
    _gameCenterAuthenticateLocalPlayer();
    const Lines failed = Answers();
    ASSERT_EQ(failed.size(), 1u);
    // rfind with position 0 can match at the start only, so this is a prefix test. The wording of
    // the error stays free; the next check only wants it not to be empty.
    EXPECT_EQ(failed[0].rfind("GameCenterManager playerAuthenticationFailed ", 0), 0u) << failed[0];
    EXPECT_GT(failed[0].size(), std::string("GameCenterManager playerAuthenticationFailed ").size()) << "with an error text";
    EXPECT_EQ(_gameCenterIsPlayerAuthenticated(), 0);
}

TEST_F(PluginStandInTest, AReportedAchievementIsListedAndScoresAndFriendsNeedASignIn)
{
    Settings("");
    _gameCenterRetrieveFriends();
    // This score does not fit in 32 bits (their unsigned maximum is 4294967295), so it exercises
    // the int64_t parameter. The failure names the board, not the score.
    _gameCenterReportScore(5000000000LL, "board.arena");
    EXPECT_EQ(Answers(), (Lines{"GameCenterManager reportScoreDidFail board.arena"})) << "friends while signed out send nothing";

    _gameCenterAuthenticateLocalPlayer();
    Answers();
    _gameCenterReportAchievement("1143412", 100.0F);
    _gameCenterGetAchievements();
    const Lines answers = Answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "GameCenterManager reportAchievementDidFinish 1143412");
    // Only the start and the end of the payload are compared, so whatever stands between completed
    // and percentComplete may vary.
    EXPECT_NE(answers[1].find("achievementsDidLoad [{\"identifier\":\"1143412\",\"completed\":true"), std::string::npos) << answers[1];
    EXPECT_NE(answers[1].find("\"percentComplete\":100}]"), std::string::npos) << answers[1];

    Settings("leaderboard.report fail\n");
    _gameCenterAuthenticateLocalPlayer();
    Answers();
    _gameCenterReportScore(10, "board.arena");
    EXPECT_EQ(Answers(), (Lines{"GameCenterManager reportScoreDidFail board.arena"}));
}

TEST_F(PluginStandInTest, AnAlertAnswersItsButtonWhileThePlayerIsPaused)
{
    // Buttons count from 0 in the order they are passed: 0 is No and 1 is Yes.
    Settings("dialog.button 1\n");
    _nativeDialogShowAlertWithTitleMessageAndButtons("Quit?", "Really?", "No", "Yes");
    EXPECT_EQ(Answers(), (Lines{"pause", "NativeDialogManager alertViewClickedButton Yes", "resume"}));
    Settings("");
    _nativeDialogShowAlertWithTitleMessageAndButtons("Quit?", "Really?", "No", "Yes");
    EXPECT_EQ(Answers(), (Lines{"pause", "NativeDialogManager alertViewClickedButton No", "resume"})) << "the first button by default";
}

TEST_F(PluginStandInTest, TheReviewPromptWaitsForItsLaunchThreshold)
{
    Settings("");
    // Two calls stay below the threshold of 3 in the first argument, the third reaches it, and the
    // fourth counts as the first of a new round.
    _nativeDialogAskForReview(3, 0, "Like it?", "Rate us", "store://app");
    _nativeDialogAskForReview(3, 0, "Like it?", "Rate us", "store://app");
    EXPECT_EQ(Answers(), Lines{}) << "calls 1 and 2 show nothing";
    _nativeDialogAskForReview(3, 0, "Like it?", "Rate us", "store://app");
    EXPECT_EQ(Answers(), (Lines{"pause", "NativeDialogManager alertViewClickedButton Remind me later", "resume"}));
    _nativeDialogAskForReview(3, 0, "Like it?", "Rate us", "store://app");
    EXPECT_EQ(Answers(), Lines{}) << "the count starts again";
}

TEST_F(PluginStandInTest, PathsOutsideTheDataFoldersAndMissingImagesAnswerNothing)
{
    Settings("");
    const fs::path image = fs::path(GetDocumentsPath()) / "stand-in-size.png";
    {
        // The signature and the header chunk of a 640 x 480 image.
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0, 0, 2, 128, 0, 0, 1, 224, 8, 6, 0, 0, 0};
        // The stream is a temporary, closed at the end of this statement, so the file is fully
        // written before it is read. It has no pixel data: the size must come from the header
        // alone.
        std::ofstream(image, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof(header));
    }
    EXPECT_EQ(Take(_nativeDialogGetImageSize(image.c_str())), "640,480");
    EXPECT_EQ(Take(_nativeDialogGetImageSize((fs::path(GetDocumentsPath()) / "missing.png").c_str())), "0,0");
    const std::string outside = (fs::path(GetDocumentsPath()) / ".." / ".." / "stand-in-size.png").string();
    EXPECT_EQ(Take(_nativeDialogGetImageSize(outside.c_str())), "0,0") << "a path that climbs out";
    EXPECT_EQ(Take(_nativeDialogGetImageSize(nullptr)), "0,0");
    EXPECT_EQ(_nativeDialogUnzipFile("/etc/passwd", GetDocumentsPath().c_str()), 0);
    fs::remove(image);
}

// An archive of (name, contents) entries in the player's data folder.
std::string MakeArchive(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Entry names go into the archive exactly as given, which lets the tests build names such as
    // ../x or a path from the root. An existing file at this path is replaced.
    const std::string path = (fs::path(GetDocumentsPath()) / file).string();
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& entry : entries)
    {
        zipOpenNewFileInZip64(archive, entry.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(archive, entry.second.data(), static_cast<unsigned>(entry.second.size()));
        zipCloseFileInZip(archive);
    }
    // Closing writes the archive's central directory; a reader cannot list the entries without it.
    zipClose(archive, nullptr);
    return path;
}

TEST_F(PluginStandInTest, AnArchiveIsExtractedInsideItsDestinationOnly)
{
    Settings("");
    const fs::path destination = fs::path(GetDocumentsPath()) / "unzipped";
    const std::string good = MakeArchive("good.zip", {{"level/", ""}, {"level/a.txt", "alpha"}});
    EXPECT_EQ(_nativeDialogUnzipFile(good.c_str(), destination.c_str()), 1);
    std::ifstream extracted(destination / "level" / "a.txt");
    std::string text;
    std::getline(extracted, text);
    EXPECT_EQ(text, "alpha");

    // The harmless entry stands first, so an extraction that checked each name only on reaching it
    // would already have written first.txt. From destination, ../x would land beside that folder.
    const std::string climbing = MakeArchive("climbing.zip", {{"first.txt", "1"}, {"../x", "escaped"}});
    EXPECT_EQ(_nativeDialogUnzipFile(climbing.c_str(), destination.c_str()), 0) << "an entry \"../x\" refuses the archive";
    EXPECT_FALSE(fs::exists(destination.parent_path() / "x"));
    EXPECT_FALSE(fs::exists(destination / "first.txt")) << "nothing of a refused archive is written";
    const std::string absolute = MakeArchive("absolute.zip", {{"/tmp/talmar-standin-absolute", "escaped"}});
    EXPECT_EQ(_nativeDialogUnzipFile(absolute.c_str(), destination.c_str()), 0);
    // The archive is the one extracted above, so only the destination can be the reason for the 0.
    EXPECT_EQ(_nativeDialogUnzipFile(good.c_str(), "/tmp"), 0) << "a destination outside the data folders";
    const std::string notArchive = MakeArchive("empty.zip", {});
    std::ofstream(notArchive) << "not a zip";
    EXPECT_EQ(_nativeDialogUnzipFile(notArchive.c_str(), destination.c_str()), 0);
}

// What a script names as an image or an archive may be anything: a pipe is never waited on, and an
// archive past a limit or with a name its reader cannot hold is refused whole, with one message
// naming it, before anything is written.
TEST_F(PluginStandInTest, FilesThatAreNotWhatTheyClaimAreRefusedWithoutWaiting)
{
    Settings("");
    const fs::path documents = GetDocumentsPath();
    const fs::path pipe = documents / "pipe.png";
    // mkfifo fails if the path exists, so a pipe left there has to go first.
    fs::remove(pipe);
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    // A reader that opens the pipe for reading blocks: the alarm ends the test program instead.
    ::alarm(60);
    EXPECT_EQ(Take(_nativeDialogGetImageSize(pipe.c_str())), "0,0");
    const fs::path folder = documents / "folder.zip";
    fs::create_directories(folder);
    EXPECT_EQ(Take(_nativeDialogGetImageSize(folder.c_str())), "0,0") << "a folder";
    _nativeDialogShowMailComposerWithAttachment(pipe.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, 0);

    const fs::path destination = documents / "refused";
    std::vector<std::pair<std::string, std::string>> many;
    // The loop runs once more than the limit, giving 4097 entries for a limit of 4096. The entries
    // are empty, so only their number is too large.
    for (uint64_t i = 0; i <= kMaxStandInArchiveEntries; ++i)
        many.emplace_back("e" + std::to_string(i), "");
    // message is the part of the log text that tells the reasons apart; a refusal for another
    // reason fails the case even though the result is 0 as well.
    struct Case
    {
        const char* what;
        std::string archive;
        const char* message;
    };
    // Two of the archives begin with a valid ok.txt, which must not be written before the bad
    // entry is found. The zeros entry is one byte over the limit once inflated but compresses to
    // very little, so the size of the archive file does not give it away.
    const Case cases[] = {
        {"a pipe", pipe.string(), "is refused (it is not a regular file)"},
        {"a folder", folder.string(), "is refused (it is not a regular file)"},
        {"a name longer than the name field", MakeArchive("long.zip", {{"ok.txt", "1"}, {std::string(5000, 'n'), "x"}}),
         "has a name of 5000 bytes"},
        {"more entries than the limit", MakeArchive("many.zip", many), "more than 4096 entries"},
        {"an entry that inflates past the limit",
         MakeArchive("zeros.zip", {{"ok.txt", "1"}, {"zeros", std::string(kMaxStandInExtractedBytes + 1, '\0')}}),
         "is refused at its entry zeros"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(_nativeDialogUnzipFile(c.archive.c_str(), destination.c_str()), 0) << c.what;
        ASSERT_EQ(log.Count(), 1u) << c.what;
        EXPECT_NE(log.Messages()[0].find(c.archive), std::string::npos) << log.Messages()[0];
        EXPECT_NE(log.Messages()[0].find(c.message), std::string::npos) << log.Messages()[0];
        // This also rules out an empty destination folder, so the checks must come before the
        // folder is made.
        EXPECT_FALSE(fs::exists(destination)) << c.what << ": nothing is written";
    }
    ::alarm(0);
    fs::remove(pipe);
    fs::remove(folder);
}

TEST_F(PluginStandInTest, TheOfferWallBalanceNeverGoesNegativeNorWraps)
{
    struct Case
    {
        const char* what;
        int32_t start;
        void (*request)(int32_t);
        int32_t amount;
        int32_t balance;
    };
    // A spend that cannot be paid changes nothing instead of taking what is left, while an award
    // stops at the top: 40 + 2147483647 would leave the int32_t range, so the balance becomes
    // 2147483647. Negative amounts change nothing in either direction; 40 - INT32_MIN would
    // overflow too.
    const Case cases[] = {
        {"a spend the balance pays", 40, &_SpendCurrencyPoints, 40, 0},
        {"a spend the balance cannot pay", 40, &_SpendCurrencyPoints, 100, 40},
        {"a spend of the smallest whole number", 40, &_SpendCurrencyPoints, INT32_MIN, 40},
        {"a spend of a negative amount", 40, &_SpendCurrencyPoints, -5, 40},
        {"an award", 40, &_AwardCurrencyPoints, 2, 42},
        {"an award past the largest balance", 40, &_AwardCurrencyPoints, INT32_MAX, INT32_MAX},
        {"an award of the smallest whole number", 40, &_AwardCurrencyPoints, INT32_MIN, 40},
    };
    for (const Case& c : cases)
    {
        Settings("offerwall.points " + std::to_string(c.start) + "\n");
        c.request(c.amount);
        WaitForPluginStandIns();
        EXPECT_EQ(_GetCurrencyPointsStatus(), 1) << c.what << ": every request is answered";
        EXPECT_EQ(_QueryCurrencyPoints(), c.balance) << c.what;
        // Asks again, so the balance now comes from a new request and not from the answer to the
        // spend or award.
        _GetCurrencyPoints();
        WaitForPluginStandIns();
        EXPECT_EQ(_QueryCurrencyPoints(), c.balance) << c.what << ": the kept balance";
    }
    std::vector<std::string> errors;
    EXPECT_EQ(ParsePluginStandInSettings("offerwall.points -1\n", &errors).offerWallPoints, 0);
    ASSERT_EQ(errors.size(), 1u) << "a negative starting balance is refused";
    EXPECT_EQ(errors[0], "plug-in stand-ins: line 1: \"-1\" is not a value of offerwall.points");
}

TEST_F(PluginStandInTest, TheOfferWallAnswersByPolledStatusAndPlacesItsAd)
{
    // The 50 ms delay holds the worker's answer back so that the status can be read as 0 first;
    // with no delay the worker could answer before that check.
    Settings("offerwall.points 250\nanswer.delay.ms 50\n");
    _GetCurrencyPoints();
    EXPECT_EQ(_GetCurrencyPointsStatus(), 0) << "status 0 on request";
    WaitForPluginStandIns();
    EXPECT_EQ(_GetCurrencyPointsStatus(), 1);
    EXPECT_EQ(_QueryCurrencyPoints(), 250);

    _MoveDisplayAd(0, 430);
    _GetDisplayAd();
    // StandIn() is state shared with the worker, so it is read under its mutex, held to the end of
    // the test.
    std::lock_guard<std::mutex> lock(StandInMutex());
    EXPECT_TRUE(StandIn().displayAdShown);
    EXPECT_EQ(StandIn().displayAdShownX, 0);
    EXPECT_EQ(StandIn().displayAdShownY, 430);
}

TEST_F(PluginStandInTest, BadSettingLinesAreReportedAndSkipped)
{
    std::vector<std::string> errors;
    const PluginStandInSettings s = ParsePluginStandInSettings(
        "# comment\nbanner fail\nbanner maybe\nwhat 1\noffer wall 5\n  leaderboard.alias  Ada Lovelace  \nanswer.delay.ms -3\n",
        &errors);
    EXPECT_FALSE(s.bannerLoads);
    EXPECT_EQ(s.alias, "Ada Lovelace");
    EXPECT_EQ(s.answerDelayMs, 0);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "plug-in stand-ins: line 3: \"maybe\" is not a value of banner");
    EXPECT_EQ(errors[1], "plug-in stand-ins: line 4: unknown setting \"what\"");
    EXPECT_EQ(errors[2], "plug-in stand-ins: line 5: unknown setting \"offer\"");
    EXPECT_EQ(errors[3], "plug-in stand-ins: line 7: \"-3\" is not a value of answer.delay.ms");
}

TEST_F(PluginStandInTest, TheDeviceIdentifierIsTheSettingsOrOneKeptForEveryRun)
{
    Settings("device.id abc\n");
    EXPECT_EQ(Take(_nativeDialogUniqueDeviceIdentifier()), "abc");
    // Bypasses Settings, which would put its own device.id line in.
    const std::string noId;
    ResetPluginStandIns(&noId);
    const std::string kept = Take(_nativeDialogUniqueDeviceIdentifier());
    EXPECT_EQ(kept.size(), 32u);
    // The reset stands for a new start, so the identifier has to be kept somewhere the reset does
    // not clear.
    ResetPluginStandIns(&noId);
    EXPECT_EQ(Take(_nativeDialogUniqueDeviceIdentifier()), kept) << "the same in every run";
}
// Damaged settings texts (seeds, every cut, flipped bytes) and texts of any bytes as entry-point
// arguments: no crash, and every answer is in a listed format (JSON payloads are valid JSON texts
// of the kind their callback reads, as far as a bracket count tells).
TEST_F(PluginStandInTest, ReplayOverDamagedSettingsAndArguments)
{
    const std::string seed = "banner fail\ndialog.button 1\ndialog.prompt Ada\ncomposer Sent\nleaderboard.alias A\"b\\c\n"
                             "offerwall.points 12\nanswer.delay.ms 0\n";
    // The fixed seed gives the same damaged texts in every run, so a failure can be repeated.
    std::mt19937 random(92);
    std::vector<std::string> inputs;
    for (size_t cut = 0; cut <= seed.size(); ++cut)
        inputs.push_back(seed.substr(0, cut));
    for (int n = 0; n < 200; ++n)
    {
        std::string damaged = seed;
        // Flips one bit of one byte, so the text always differs from the seed. A flipped line end
        // joins two lines, and a space can become a zero byte.
        damaged[random() % damaged.size()] ^= static_cast<char>(1 << (random() % 8));
        inputs.push_back(damaged);
    }
    // The zero byte is added as a one-character string because a literal would be cut short at it.
    inputs.push_back(std::string("leaderboard.alias ") + std::string(1, '\0') + "x\xff\xfe\n");
    for (const std::string& input : inputs)
    {
        std::vector<std::string> errors;
        ParsePluginStandInSettings(input, &errors);
        for (const std::string& error : errors)
            ASSERT_EQ(error.rfind("plug-in stand-ins: line ", 0), 0u) << error;
    }

    const std::string odd[] = {"", ",", ",,G:1,,", "\"]}{[\\", std::string(5000, 'x'), "\xc3\x28\xff"};
    Settings("leaderboard.alias \"quoted\\alias\n");
    _gameCenterAuthenticateLocalPlayer();
    for (const std::string& text : odd)
    {
        _gameCenterReportAchievement(text.c_str(), 100.0F);
        _gameCenterReportScore(-1, text.c_str());
        _gameCenterLoadPlayerData(text.c_str());
        _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(text.c_str(), text.c_str());
        _nativeDialogShowMailComposerWithAttachment(text.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, 0);
        std::free(_nativeDialogGetImageSize(text.c_str()));
        std::free(_nativeDialogGetLocalizedString(text.c_str(), text.c_str()));
    }
    _gameCenterReportAchievement(nullptr, 50.0F);
    _gameCenterReportScore(0, nullptr);
    _gameCenterLoadPlayerData(nullptr);
    _gameCenterGetAchievements();
    _gameCenterLoadLeaderboardLeaderboardTitles();
    std::free(_nativeDialogGetLocalizedString(nullptr, nullptr));
    for (const std::string& answer : Answers())
    {
        const size_t json = answer.find_first_of("[{");
        if (answer.find("DidLoad ") == std::string::npos)
            continue;
        ASSERT_NE(json, std::string::npos) << answer;
        // Outside strings, the brackets balance: escapes kept every quote and backslash inside.
        int depth = 0;
        bool inString = false;
        for (size_t i = json; i < answer.size(); ++i)
        {
            const char c = answer[i];
            if (inString)
            {
                // Skips the character after a backslash, so in "a\"b" the middle quote does not
                // end the string.
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
                else
                {
                    // JSON forbids raw control characters, those below 0x20, inside a string. The
                    // cast makes bytes from 0x80 up count as 128 to 255 instead of negative
                    // numbers.
                    ASSERT_GE(static_cast<unsigned char>(c), 0x20u) << answer;
                }
            }
            else if (c == '"')
                inString = true;
            else if (c == '[' || c == '{')
                ++depth;
            else if (c == ']' || c == '}')
            {
                // Checked at each closing bracket, because a text such as ][ ends at depth 0 and
                // the final check alone would pass it.
                ASSERT_GE(--depth, 0) << answer;
            }
        }
        EXPECT_FALSE(inString) << answer;
        EXPECT_EQ(depth, 0) << answer;
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The player's data folder of these tests is a scratch folder of their own.
    const fs::path data = fs::temp_directory_path() / ("talmar-standin-tests-" + std::to_string(getpid()));
    // Must run before the tests look up the data folder. The process id in the name keeps runs at
    // the same time apart.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    // With the error argument remove_all reports a failure there instead of throwing, so a failed
    // clean-up leaves the test result as it is.
    fs::remove_all(data, error);
    return result;
}
