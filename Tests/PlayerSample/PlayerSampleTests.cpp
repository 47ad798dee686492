// The player sample in the real player: a local HTTP server on 127.0.0.1 serves the first scene's
// downloads, which its script waits for in a coroutine; it stores the greeting as a preference,
// loads the second scene by name, whose script quits. Checked: the exit status, the log lines of
// both scenes, the requests the server saw and the preferences file the run left behind.
#include "Platform/Device/Settings/PrefsStore.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
const char* const kGreeting = "Hello from the sample server";
// The greeting is answered this late, so the coroutine waits across frames.
const int kGreetingDelayMilliseconds = 300;
// A run that has not quit by then has failed; it is stopped.
const int kRunTimeoutSeconds = 60;

// Answers "/greeting.txt" after a delay, closes "/broken.txt" without an answer, and gives 404 for
// anything else; records the request lines.
class SampleServer
{
public:
    SampleServer()
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0; // a free port the system picks
        if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_Listener, 8) != 0)
            return;
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~SampleServer()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Listener >= 0)
            close(m_Listener);
    }

    int GetPort() const { return m_Port; }
    std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    std::vector<std::string> RequestLines() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_RequestLines;
    }

private:
    void Serve()
    {
        while (!m_Stop)
        {
            pollfd wait{m_Listener, POLLIN, 0};
            if (poll(&wait, 1, 50) <= 0)
                continue;
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0)
                continue;
            Handle(client);
            close(client);
        }
    }

    void Handle(int client)
    {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && !m_Stop)
        {
            pollfd wait{client, POLLIN, 0};
            if (poll(&wait, 1, 50) < 0)
                return;
            if (!(wait.revents & POLLIN))
                continue;
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            head.append(buffer, static_cast<size_t>(got));
        }
        const std::string line = head.substr(0, head.find("\r\n"));
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_RequestLines.push_back(line);
        }
        if (line.find(" /broken.txt ") != std::string::npos)
            return; // closed unanswered
        std::string status = "404 Not Found", body = "Not here";
        if (line.find(" /greeting.txt ") != std::string::npos)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(kGreetingDelayMilliseconds));
            status = "200 OK";
            body = kGreeting;
        }
        const std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        size_t sent = 0;
        while (sent < response.size())
        {
            const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }

    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_RequestLines;
    std::thread m_Thread;
};

struct PlayerRun
{
    int status = -1; // the exit status; -1 when the run was stopped or did not end normally
    bool timedOut = false;
    std::string output; // standard output and standard error, interleaved as printed
    std::vector<std::string> lines;
};

// Runs the player program (no shell) with the environment extended by `extra`, collecting what it
// prints; stops it after the time limit.
PlayerRun RunPlayer(const std::vector<std::string>& arguments, const std::vector<std::string>& extra)
{
    PlayerRun run;
    int ends[2];
    if (pipe(ends) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> all = {TALMAR_PLAYER_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables = extra;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || x.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0)
    {
        close(ends[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunTimeoutSeconds);
    char buffer[4096];
    for (;;)
    {
        pollfd wait{ends[0], POLLIN, 0};
        const int ready = poll(&wait, 1, 100);
        if (ready > 0)
        {
            const ssize_t n = read(ends[0], buffer, sizeof(buffer));
            if (n <= 0)
                break; // the player closed its output: it ended
            run.output.append(buffer, static_cast<size_t>(n));
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            run.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
    }
    close(ends[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) >= 0 && WIFEXITED(status) && !run.timedOut)
        run.status = WEXITSTATUS(status);
    std::istringstream text(run.output);
    for (std::string line; std::getline(text, line);)
        run.lines.push_back(line);
    return run;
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
        s_Server = new SampleServer();
        ASSERT_NE(s_Server->GetPort(), 0) << "no port on 127.0.0.1";
        // A proxy from the environment must not take the requests to 127.0.0.1.
        s_Run = RunPlayer({"--headless", bundle.string()},
                          {"TALMAR_SAMPLE_URL=" + s_Server->BaseURL(), "XDG_DATA_HOME=" + s_DataHome.string(),
                           "no_proxy=127.0.0.1", "NO_PROXY=127.0.0.1"});
        s_Requests = s_Server->RequestLines();
        delete s_Server;
        s_Server = nullptr;
    }
    static void TearDownTestSuite()
    {
        s_Run = PlayerRun();
        std::error_code ignored;
        fs::remove_all(s_DataHome, ignored);
    }

    // The log messages that start with the prefix, in the order printed, without the source
    // position the log appends.
    static std::vector<std::string> MessagesStartingWith(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& line : s_Run.lines)
            if (line.compare(0, prefix.size(), prefix) == 0)
                out.push_back(line.substr(0, line.find(" (Filename: ")));
        return out;
    }

    static PlayerRun s_Run;
    static SampleServer* s_Server;
    static std::vector<std::string> s_Requests;
    static fs::path s_DataHome;
};

PlayerRun PlayerSample::s_Run;
SampleServer* PlayerSample::s_Server = nullptr;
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
}

TEST_F(PlayerSample, CoroutineResumesAfterEachDownloadWithItsResult)
{
    EXPECT_EQ(s_Requests, (std::vector<std::string>{"GET /broken.txt HTTP/1.1", "GET /greeting.txt HTTP/1.1"}));
    const std::vector<std::string> messages = MessagesStartingWith("SampleDownloader ");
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
    const std::vector<std::string> messages = MessagesStartingWith("SampleFinisher ");
    EXPECT_EQ(messages, (std::vector<std::string>{
                            std::string("SampleFinisher Awake in level 1 (Finish) greeting=") + kGreeting,
                            "SampleFinisher Start"}))
        << s_Run.output;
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
