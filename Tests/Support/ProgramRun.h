// Test helper: runs a program (no shell) and collects what it prints, for the end-to-end tests that
// drive the player and the data builder.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

struct ProgramRun
{
    int status = -1; // the exit status; -1 when the program did not end normally or was stopped
    bool timedOut = false;
    std::string output; // standard output and standard error, interleaved as printed
    std::vector<std::string> lines;
    // What the player logged as errors, asserts or exceptions, line by line in the console's form
    // (TALMAR_ERROR_LOG, kept for every run unless the caller names a file of its own): on the
    // console every kind of entry reads alike.
    std::vector<std::string> errorLines;
};

// A fresh data folder for a program started without XDG_DATA_HOME: its preferences (scores,
// credits, achievements) never leak from one run, test or machine user into another. The folders
// go when the test program ends.
inline std::string FreshDataHome()
{
    struct Folders
    {
        std::vector<std::filesystem::path> made;
        ~Folders()
        {
            std::error_code ignored;
            for (const std::filesystem::path& folder : made)
                std::filesystem::remove_all(folder, ignored);
        }
    };
    static Folders folders;
    std::string pattern = (std::filesystem::temp_directory_path() / "talmar-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string();
    folders.made.push_back(pattern);
    return pattern;
}

// Starts arguments[0] with the rest as its arguments, its standard output and standard error
// going into one pipe whose reading end comes back in *output. `environment` entries
// ("NAME=value") replace or extend this process's environment. With sideFd above 2, the program's
// descriptor of that number is the writing end of a second pipe whose reading end comes back in
// *side. With input given, the program's standard input is the reading end of a third pipe whose
// writing end comes back in *input. Answers the process, or -1 when it could not be started.
inline pid_t SpawnProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                          int* output, int sideFd = -1, int* side = nullptr, int* input = nullptr)
{
    int ends[2], sideEnds[2] = {-1, -1}, inputEnds[2] = {-1, -1};
    if (arguments.empty() || pipe(ends) != 0)
        return -1;
    if ((sideFd > 2 && pipe(sideEnds) != 0) || (input != nullptr && pipe(inputEnds) != 0))
    {
        for (int end : {ends[0], ends[1], sideEnds[0], sideEnds[1]})
            if (end >= 0)
                close(end);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    if (sideFd > 2)
    {
        posix_spawn_file_actions_adddup2(&actions, sideEnds[1], sideFd);
        posix_spawn_file_actions_addclose(&actions, sideEnds[0]);
    }
    if (input != nullptr)
    {
        posix_spawn_file_actions_adddup2(&actions, inputEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, inputEnds[1]);
    }
    std::vector<std::string> all = arguments;
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables = environment;
    bool dataHomeGiven = false;
    for (const std::string& given : environment)
        dataHomeGiven = dataHomeGiven || given.rfind("XDG_DATA_HOME=", 0) == 0;
    if (!dataHomeGiven)
    {
        const std::string folder = FreshDataHome();
        if (!folder.empty())
            variables.push_back("XDG_DATA_HOME=" + folder);
    }
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        const std::string prefix = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : variables)
            replaced = replaced || given.compare(0, prefix.size(), prefix) == 0;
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
    if (sideFd > 2)
        close(sideEnds[1]);
    if (input != nullptr)
        close(inputEnds[0]);
    if (spawned != 0)
    {
        close(ends[0]);
        if (sideFd > 2)
            close(sideEnds[0]);
        if (input != nullptr)
            close(inputEnds[1]);
        return -1;
    }
    *output = ends[0];
    if (sideFd > 2)
        *side = sideEnds[0];
    if (input != nullptr)
        *input = inputEnds[1];
    return pid;
}

// Runs arguments[0] with the rest as its arguments. `environment` entries ("NAME=value") replace or
// extend this process's environment. With a time limit above 0 a program still running after it is
// killed and the run marked as timed out. `onLine`, when given, sees each line as soon as it is
// printed, with the program's process ID (to look at the running program, as a memory test does).
inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment = {}, int timeLimitSeconds = 0,
                             const std::function<void(pid_t pid, const std::string& line)>& onLine = nullptr)
{
    ProgramRun run;
    std::vector<std::string> variables = environment;
    std::string errorLog;
    bool errorLogGiven = false;
    for (const std::string& given : environment)
        errorLogGiven = errorLogGiven || given.rfind("TALMAR_ERROR_LOG=", 0) == 0;
    if (!errorLogGiven)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "talmar-errors-XXXXXX").string();
        const int made = mkstemp(pattern.data());
        if (made >= 0)
        {
            close(made);
            errorLog = pattern;
            variables.push_back("TALMAR_ERROR_LOG=" + errorLog);
        }
    }
    int output = -1;
    const pid_t pid = SpawnProgram(arguments, variables, &output);
    if (pid < 0)
    {
        if (!errorLog.empty())
            std::filesystem::remove(errorLog);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    char buffer[4096];
    for (;;)
    {
        pollfd wait{output, POLLIN, 0};
        if (poll(&wait, 1, 100) > 0)
        {
            const ssize_t n = read(output, buffer, sizeof(buffer));
            if (n <= 0)
                break; // the program closed its output: it ended
            const size_t lineStart = run.output.rfind('\n') == std::string::npos ? 0 : run.output.rfind('\n') + 1;
            run.output.append(buffer, static_cast<size_t>(n));
            if (onLine)
                for (size_t at = lineStart, end; (end = run.output.find('\n', at)) != std::string::npos; at = end + 1)
                    onLine(pid, run.output.substr(at, end - at));
        }
        if (timeLimitSeconds > 0 && std::chrono::steady_clock::now() > deadline)
        {
            run.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
    }
    close(output);
    int status = 0;
    if (waitpid(pid, &status, 0) >= 0 && WIFEXITED(status) && !run.timedOut)
        run.status = WEXITSTATUS(status);
    std::istringstream text(run.output);
    for (std::string line; std::getline(text, line);)
        run.lines.push_back(line);
    if (!errorLog.empty())
    {
        std::ifstream errors(errorLog);
        for (std::string line; std::getline(errors, line);)
            run.errorLines.push_back(line);
        errors.close();
        std::filesystem::remove(errorLog);
    }
    return run;
}

// The log messages that start with the prefix, in the order printed, without the source position
// the log appends.
inline std::vector<std::string> MessagesStartingWith(const ProgramRun& run, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line.substr(0, line.find(" (Filename: ")));
    return out;
}
