// The stand-ins' settings, the run's state and the worker thread that answers.
#include "XCode/Classes/PluginStandIns/PluginStandIns.h"

#include "Platform/Device/Settings/PrefsStore.h"
#include "XCode/Classes/PluginStandIns/PluginStandInState.h"

#include "Platform/Device/Settings/PrefsStore.h"
#include "Platform/Device/Settings/SystemInfo.h"
#include "Platform/Device/Settings/TestSettings.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cerrno>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
const char* const kSettingsFile = "Data/Raw/plugin-standins.txt";
const char* const kDeviceIdFile = "plugin-standins-device-id";

// Accepts a decimal number only if the whole text is used up and it lies in low..high: "12x" stops
// at the x and fails. On failure value keeps what it had.
bool ParseWhole(const std::string& text, int low, int high, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// The worker: runs each answer once its delay has passed, in the order they were scheduled.
class AnswerWorker
{
public:
    AnswerWorker()
    {
        GetNativeMessageQueue(); // made first, so it outlives the worker at exit
        // Started in the body, once the mutex, conditions and queue that Run uses have been
        // constructed.
        m_Thread = std::thread([this] { Run(); });
    }

    // Answers not yet begun are dropped; one already running finishes before the join returns.
    ~AnswerWorker()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
            m_Tasks.clear();
        }
        m_Wake.notify_all();
        m_Thread.join();
    }

    void Schedule(int delayMs, std::function<void()> task)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // The due time counts from this call, but tasks stay in call order. A task due at 500
            // ms holds back a later one due at 10 ms, which then runs right after it.
            m_Tasks.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(task)});
            ++m_Pending;
        }
        m_Wake.notify_all();
    }

    // Must not be called from inside a task: the running task still counts as pending, so the wait
    // would never end.
    void WaitIdle()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Idle.wait(lock, [this] { return m_Pending == 0; });
    }

private:
    struct Task
    {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_Stop)
        {
            if (m_Tasks.empty())
            {
                m_Wake.wait(lock);
                // Every wake-up goes back to the loop's tests, so a spurious one, a stop or a new
                // task are all handled alike.
                continue;
            }
            if (std::chrono::steady_clock::now() < m_Tasks.front().due)
            {
                m_Wake.wait_until(lock, m_Tasks.front().due);
                continue;
            }
            Task task = std::move(m_Tasks.front());
            m_Tasks.pop_front();
            // The task runs without the lock, so it and other threads can schedule more work
            // meanwhile.
            lock.unlock();
            task.run();
            lock.lock();
            // Lowered only after the task has returned, so a count of zero means its messages have
            // already been handed over.
            --m_Pending;
            if (m_Pending == 0)
                m_Idle.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Idle;
    std::deque<Task> m_Tasks;
    // Tasks queued plus the one running; an empty queue alone does not mean idle.
    size_t m_Pending = 0;
    bool m_Stop = false;
    std::thread m_Thread;
};

AnswerWorker& Worker()
{
    static AnswerWorker worker;
    return worker;
}

void (*gPause)(bool) = &PlayerPause;
std::atomic<bool> gStarted{false};
std::atomic<int> gAnswerDelayMs{0};

// The player's own delivery of the frame's plug-in messages, which the stand-ins' step wraps.
void (*gDeliverMessages)() = nullptr;

// Immediate answers (no answer delay set) reach the game in the frame that asked for them: the
// frame's delivery waits for the answering thread to hand them over, so a run on the test clock
// plays the same every time instead of now and then getting an answer a frame late.
void DeliverAfterImmediateAnswers()
{
    // With a delay set, say 200 ms, the frame does not wait and the answer arrives in a later one.
    if (gAnswerDelayMs == 0)
        Worker().WaitIdle();
    if (gDeliverMessages != nullptr)
        gDeliverMessages();
}

void WrapMessageDelivery()
{
    PlayerPlatformSteps& steps = GetPlayerServices().platform;
    // Wrapping twice would store the wrapper as its own inner delivery, and the next frame would
    // call itself without end.
    if (steps.deliverNativeMessages == &DeliverAfterImmediateAnswers || steps.deliverNativeMessages == nullptr)
        return;
    gDeliverMessages = steps.deliverNativeMessages;
    steps.deliverNativeMessages = &DeliverAfterImmediateAnswers;
}

// A kept identifier is 32 hexadecimal digits; anything much longer is not one.
const size_t kMaxDeviceIdFileBytes = 256;

std::string ReadFile(const fs::path& path, bool* found)
{
    std::string text, why;
    bool exists = false;
    *found = ReadWholeFile(path.string(), kMaxDeviceIdFileBytes, text, exists, why) && exists;
    if (!why.empty())
        LogString("plug-in stand-ins: the device identifier file " + path.string() + " is refused (" + why +
                  "); a new identifier is made");
    return text;
}

// The identifier kept in the player's data folder, made once.
std::string KeptDeviceId()
{
    const fs::path file = fs::path(GetDocumentsPath()) / kDeviceIdFile;
    bool found = false;
    std::string id = ReadFile(file, &found);
    // Takes off the line end that is written after the identifier below.
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        id.pop_back();
    if (found && !id.empty())
        return id;
    std::random_device random;
    // 32 digits and the terminator. Each of the four rounds writes eight digits and a zero byte,
    // which the next round overwrites.
    char text[33];
    for (int i = 0; i < 32; i += 8)
        std::snprintf(text + i, 9, "%08x", static_cast<unsigned>(random()));
    id = text;
    // Written whole or not at all: a half-written identifier would change it in the next run.
    WriteFileAtomically(file.string(), id + "\n", "plug-in stand-ins' device identifier");
    return id;
}
} // namespace

// Reads one setting a line: the key, blanks, then the rest as the value. A bad line is reported if
// errors is given and leaves its default in place; the following lines are still read.
PluginStandInSettings ParsePluginStandInSettings(const std::string& text, std::vector<std::string>* errors)
{
    PluginStandInSettings s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // In "leaderboard.alias  Ann Lee" the key ends at 17 and the value starts at 19; blanks
        // inside the value are kept.
        const size_t keyEnd = line.find_first_of(" \t", first);
        const std::string key = line.substr(first, keyEnd == std::string::npos ? std::string::npos : keyEnd - first);
        std::string value;
        if (keyEnd != std::string::npos)
        {
            const size_t valueStart = line.find_first_not_of(" \t", keyEnd);
            if (valueStart != std::string::npos)
                value = line.substr(valueStart);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.pop_back();
        }
        // Matches one of two words; anything else leaves the field alone and answers false.
        auto choice = [&](const char* yes, const char* no, bool& field) {
            if (value == yes)
                field = true;
            else if (value == no)
                field = false;
            else
                return false;
            return true;
        };
        bool ok = true;
        if (key == "banner")
            ok = choice("load", "fail", s.bannerLoads);
        else if (key == "interstitial")
            ok = choice("ready", "none", s.interstitialReady);
        else if (key == "dialog.button")
            ok = ParseWhole(value, 0, 1, s.dialogButton);
        else if (key == "dialog.prompt")
        {
            // Any text is valid here, even none, but the word cancel always means a cancelled
            // prompt.
            s.promptCancelled = value == "cancel";
            s.promptText = s.promptCancelled ? "" : value;
        }
        else if (key == "composer")
        {
            ok = value == "Sent" || value == "Saved" || value == "Cancelled" || value == "Failed";
            if (ok)
                s.composerResult = value;
        }
        else if (key == "leaderboard.available")
            ok = choice("yes", "no", s.leaderboardAvailable);
        else if (key == "leaderboard.login")
            ok = choice("ok", "fail", s.loginSucceeds);
        else if (key == "leaderboard.alias")
            ok = !value.empty() && (s.alias = value, true);
        else if (key == "leaderboard.report")
            ok = choice("ok", "fail", s.reportSucceeds);
        else if (key == "offerwall.points")
            ok = ParseWhole(value, 0, INT_MAX, s.offerWallPoints);
        else if (key == "device.id")
            ok = !value.empty() && (s.deviceId = value, true);
        else if (key == "answer.delay.ms")
            ok = ParseWhole(value, 0, 60000, s.answerDelayMs);
        else
        {
            if (errors)
                errors->push_back("plug-in stand-ins: line " + std::to_string(number) + ": unknown setting \"" + key + "\"");
            // Skips the value check, so an unknown key gives one message and not two.
            continue;
        }
        if (!ok && errors)
            errors->push_back("plug-in stand-ins: line " + std::to_string(number) + ": \"" + value + "\" is not a value of " + key);
    }
    return s;
}

// Loads settings from the given text, else the named script, else the bundle's file, and starts
// the run's state afresh.
void ResetPluginStandIns(const std::string* settingsText)
{
    std::string text;
    std::string source = "built-in answers";
    if (settingsText)
    {
        text = *settingsText;
        source = "the test's settings";
    }
    else
    {
        bool found = false;
        if (const char* named = GetTestSetting("TALMAR_PLUGIN_SCRIPT"))
        {
            text = ReadFile(named, &found);
            if (!found)
                ErrorString(std::string("plug-in stand-ins: cannot read ") + named + "; using the built-in answers");
            source = named;
        }
        else
        {
            text = ReadFile(fs::path(GetBundlePath()) / kSettingsFile, &found);
            if (found)
                source = kSettingsFile;
        }
    }
    std::vector<std::string> errors;
    PluginStandInSettings settings = ParsePluginStandInSettings(text, &errors);
    for (const std::string& error : errors)
        WarningString(error);
    // Answers scheduled under the old settings finish before the state is replaced.
    Worker().WaitIdle();
    {
        std::lock_guard<std::mutex> lock(StandInMutex());
        StandInState fresh;
        fresh.settings = settings;
        // The kept identifier is read, or made, only when the settings name none.
        fresh.deviceId = settings.deviceId.empty() ? KeptDeviceId() : settings.deviceId;
        StandIn() = fresh;
    }
    gAnswerDelayMs = settings.answerDelayMs;
    WrapMessageDelivery();
    // Set last, so a caller that sees the flag finds state, delay and delivery in place.
    gStarted = true;
    LogString("plug-in stand-ins answer with " + source);
}

void WaitForPluginStandIns()
{
    Worker().WaitIdle();
}

void SetPluginStandInPauseFunction(void (*pause)(bool paused))
{
    // Null brings back the player's own pause.
    gPause = pause ? pause : &PlayerPause;
}

std::mutex& StandInMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out the bare state without locking; the caller holds StandInMutex while using it.
StandInState& StandIn()
{
    static StandInState state;
    return state;
}

void EnsureStandInsStarted()
{
    if (!gStarted)
        ResetPluginStandIns(nullptr);
}

void ScheduleAnswer(std::function<void()> answer)
{
    Worker().Schedule(gAnswerDelayMs, std::move(answer));
}

void Answer(const char* objectName, const std::string& method, const std::string& text)
{
    // Copied because the worker runs after the caller's strings may be gone. The object name must
    // not be null.
    const std::string object = objectName, m = method, t = text;
    ScheduleAnswer([object, m, t] { SendMessageToGameObject(object.c_str(), m.c_str(), t.c_str()); });
}

void PauseForView()
{
    gPause(true);
}

void AnswerAndResume(const char* objectName, const std::string& method, const std::string& text)
{
    const std::string object = objectName, m = method, t = text;
    ScheduleAnswer([object, m, t] {
        SendMessageToGameObject(object.c_str(), m.c_str(), t.c_str());
        // Queued after the message, and run on the main thread rather than on the worker. The
        // pause function is looked up only then.
        GetNativeMessageQueue().AddMainThreadTask([] { gPause(false); });
    });
}

void ResumeLater()
{
    ScheduleAnswer([] { GetNativeMessageQueue().AddMainThreadTask([] { gPause(false); }); });
}

char* HeapText(const std::string& text)
{
    // Allocated with malloc, so it must be released with free; null if memory runs out.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string TextOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

bool InsideDataFolders(const char* path, std::string* resolved)
{
    if (!path || !*path)
        return false;
    std::error_code error;
    // Resolves dot-dot parts and links before comparing, and also works for a file that does not
    // exist yet.
    const fs::path target = fs::weakly_canonical(fs::path(path), error);
    if (error)
        return false;
    for (const fs::path& root : {fs::path(GetBundlePath()) / "Data", fs::path(GetDocumentsPath())})
    {
        const fs::path base = fs::weakly_canonical(root, error);
        if (error)
            continue;
        const std::string b = base.string(), t = target.string();
        // The slash test stops a sibling from matching: with base /app/Data, /app/Database/x has a
        // b at that place. The folder itself does not count as inside.
        if (t.size() > b.size() && t.compare(0, b.size(), b) == 0 && t[b.size()] == '/')
        {
            if (resolved)
                *resolved = t;
            return true;
        }
    }
    return false;
}
