// The player sample in the real player: a local HTTP server on 127.0.0.1 serves the first scene's
// downloads, which its script waits for in a coroutine; it stores the greeting as a preference,
// loads the second scene by name, whose script quits. The second scene also holds hostile objects
// (two transforms that are each other's fathers, a game object listing its transform twice), which
// the loader refuses while the rest of the scene plays. Checked: the exit status, the log lines of
// both scenes, the refusals, the requests the server saw and the preferences file the run left
// behind.
#include "Platform/Device/Settings/PrefsStore.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const char* const kGreeting = "Hello from the sample server";
// The greeting is answered this late, so the coroutine waits across frames.
const int kGreetingDelayMilliseconds = 300;
// A run that has not quit by then has failed; it is stopped.
const int kRunTimeoutSeconds = 60;

// "/greeting.txt" is answered after a delay, "/broken.txt" is closed without an answer; anything
// else gets the server's 404.
bool SampleRoutes(const RecordedHttpRequest& request, int client)
{
    if (request.path == "/broken.txt")
        return true;
    if (request.path != "/greeting.txt")
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kGreetingDelayMilliseconds));
    LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", kGreeting));
    return true;
}

// One run of the sample against the server, shared by the tests below. Preferences go to a
// folder of this run (XDG_DATA_HOME), so the run starts without stored values.
class PlayerSample : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const fs::path bundle = TALMAR_PLAYER_SAMPLE_BUNDLE;
        ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the PlayerSampleBundle target first";
        s_DataHome = fs::temp_directory_path() / ("talmar-player-sample-" + std::to_string(getpid()));
        fs::remove_all(s_DataHome);
        fs::create_directories(s_DataHome);
        LocalHttpServer server(&SampleRoutes, 2.0 * kRunTimeoutSeconds);
        ASSERT_NE(server.GetPort(), 0) << "no port on 127.0.0.1";
        // A proxy from the environment must not take the requests to 127.0.0.1.
        s_Run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", bundle.string()},
                           {"TALMAR_SAMPLE_URL=" + server.URL(""), "XDG_DATA_HOME=" + s_DataHome.string(),
                            "no_proxy=127.0.0.1", "NO_PROXY=127.0.0.1"},
                           kRunTimeoutSeconds);
        s_Requests.clear();
        for (const RecordedHttpRequest& request : server.Requests())
            s_Requests.push_back(request.method + " " + request.path);
    }
    static void TearDownTestSuite()
    {
        s_Run = ProgramRun();
        std::error_code ignored;
        fs::remove_all(s_DataHome, ignored);
    }

    static ProgramRun s_Run;
    static std::vector<std::string> s_Requests;
    static fs::path s_DataHome;
};

ProgramRun PlayerSample::s_Run;
std::vector<std::string> PlayerSample::s_Requests;
fs::path PlayerSample::s_DataHome;

TEST_F(PlayerSample, TheSecondScenesScriptQuitsWithStatusZero)
{
    EXPECT_FALSE(s_Run.timedOut) << "still running after " << kRunTimeoutSeconds << " s:\n" << s_Run.output;
    EXPECT_EQ(s_Run.status, 0) << s_Run.output;
    for (const char* failure : {"Failed loading assembly", "The referenced script on this Behaviour is missing!",
                                "couldn't be loaded because it has not been added to the build settings",
                                "Coroutine continue failure", "NullReferenceException"})
        EXPECT_EQ(s_Run.output.find(failure), std::string::npos) << failure << "\n" << s_Run.output;
    // The second scene's hostile objects are refused on purpose, and the downloader's lines name each
    // download's error field (both below); nothing else is an error.
    ExpectNoErrorLines(s_Run, {"The file 'level0' holds object ", "SampleDownloader "});
}

TEST_F(PlayerSample, CoroutineResumesAfterEachDownloadWithItsResult)
{
    EXPECT_EQ(s_Requests, (std::vector<std::string>{"GET /broken.txt", "GET /greeting.txt"}));
    const std::vector<std::string> messages = MessagesStartingWith(s_Run, "SampleDownloader ");
    ASSERT_EQ(messages.size(), 4u) << s_Run.output;
    EXPECT_EQ(messages[0], "SampleDownloader Awake in level 0");
    // A connection closed without an answer ends the download with an error; the coroutine still
    // resumes.
    EXPECT_EQ(messages[1].rfind("SampleDownloader broken: done=True error=", 0), 0u) << messages[1];
    EXPECT_EQ(messages[1].find("error=none"), std::string::npos) << messages[1];
    // The greeting came late: not done when yielded, done when the coroutine resumed frames later.
    const std::string waited = "SampleDownloader greeting: done at yield=False done=True error=none frames waited=";
    ASSERT_EQ(messages[2].rfind(waited, 0), 0u) << messages[2];
    EXPECT_GE(std::stoi(messages[2].substr(waited.size())), 1) << messages[2];
    EXPECT_EQ(messages[3], std::string("SampleDownloader text: ") + kGreeting);
}

TEST_F(PlayerSample, SecondSceneLoadedByNameSeesThePreferenceThenStarts)
{
    const std::vector<std::string> messages = MessagesStartingWith(s_Run, "SampleFinisher ");
    EXPECT_EQ(messages, (std::vector<std::string>{
                            std::string("SampleFinisher Awake in level 1 (Finish) greeting=") + kGreeting,
                            "SampleFinisher Start"}))
        << s_Run.output;
}

TEST_F(PlayerSample, HostileObjectsOfTheSecondSceneAreRefusedByPathID)
{
    const std::vector<std::string> refusals = MessagesStartingWith(s_Run, "The file 'level0' holds object ");
    for (const char* expected :
         {"The file 'level0' holds object 21 (Transform), which is not loaded: its fathers (through 23) form a cycle",
          "The file 'level0' holds object 23 (Transform), which is not loaded: its fathers (through 21) form a cycle",
          "The file 'level0' holds object 20 (GameObject), which is not loaded: its component 21 is not loaded",
          "The file 'level0' holds object 22 (GameObject), which is not loaded: its component 23 is not loaded",
          "The file 'level0' holds object 30 (GameObject), which is not loaded: it lists the component 31 more than once",
          "The file 'level0' holds object 31 (Transform), which is not loaded: its game object 30 does not list it once"})
    {
        bool found = false;
        for (const std::string& line : refusals)
            found = found || line.rfind(expected, 0) == 0;
        EXPECT_TRUE(found) << expected << "\n" << s_Run.output;
    }
    EXPECT_EQ(refusals.size(), 6u) << s_Run.output;
}

// The player quits (its frame limit) while the greeting is still downloading: the download ends
// with the player and the process exits cleanly, with no thread left behind (what a ThreadSanitizer
// build reports as a thread leak).
TEST(PlayerSampleQuit, QuittingDuringADownloadEndsCleanly)
{
    std::atomic<bool> trickling{false}, clientLeft{false};
    LocalHttpServer server(
        [&](const RecordedHttpRequest& request, int client) {
            if (request.path == "/broken.txt")
                return true;
            if (request.path != "/greeting.txt")
                return false;
            // Announces more than it will ever send, then trickles until the player goes.
            if (!LocalHttpServer::SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n"))
                return true;
            for (int i = 0; i < 30000; ++i)
            {
                if (!LocalHttpServer::SendAll(client, std::string(16, 'x')))
                {
                    clientLeft = true;
                    break;
                }
                trickling = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return true;
        },
        2.0 * kRunTimeoutSeconds);
    ASSERT_NE(server.GetPort(), 0) << "no port on 127.0.0.1";
    const fs::path dataHome = fs::temp_directory_path() / ("talmar-player-quit-" + std::to_string(getpid()));
    fs::remove_all(dataHome);
    fs::create_directories(dataHome);
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "90", TALMAR_PLAYER_SAMPLE_BUNDLE},
                                      {"TALMAR_SAMPLE_URL=" + server.URL(""), "XDG_DATA_HOME=" + dataHome.string(),
                                       "no_proxy=127.0.0.1", "NO_PROXY=127.0.0.1"},
                                      kRunTimeoutSeconds);
    std::error_code ignored;
    fs::remove_all(dataHome, ignored);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(trickling.load()) << "the greeting was still downloading when the player quit\n" << run.output;
    EXPECT_TRUE(MessagesStartingWith(run, "SampleDownloader greeting:").empty()) << run.output;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!clientLeft && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(clientLeft.load()) << "the connection is closed";
}

TEST_F(PlayerSample, PreferenceIsStoredInTheBundlesPreferencesFile)
{
    const fs::path prefs = s_DataHome / "talmar" / fs::path(TALMAR_PLAYER_SAMPLE_BUNDLE).filename() / "prefs";
    ASSERT_TRUE(fs::exists(prefs)) << prefs << "\n" << s_Run.output;
    PrefsStore store(prefs.string());
    PrefsValue value;
    ASSERT_TRUE(store.GetValue("greeting", value));
    EXPECT_TRUE(value.IsString());
    EXPECT_EQ(value.text, kGreeting);
}
} // namespace
