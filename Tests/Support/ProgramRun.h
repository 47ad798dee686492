// Test helper: runs a program (no shell) and collects what it prints, for the end-to-end tests that
// drive the player and the data builder.
#pragma once

#include <chrono>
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
};

// Runs arguments[0] with the rest as its arguments. `environment` entries ("NAME=value") replace or
// extend this process's environment. With a time limit above 0 a program still running after it is
// killed and the run marked as timed out. `onOutput`, when given, sees the output printed so far
// each time more arrives (on the calling thread), so a caller can wait for a line instead of a time.
inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment = {}, int timeLimitSeconds = 0,
                             const std::function<void(const std::string&)>& onOutput = {})
{
    ProgramRun run;
    int ends[2];
    if (arguments.empty() || pipe(ends) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> all = arguments;
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables = environment;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        const std::string prefix = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : environment)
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
    if (spawned != 0)
    {
        close(ends[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    char buffer[4096];
    for (;;)
    {
        pollfd wait{ends[0], POLLIN, 0};
        if (poll(&wait, 1, 100) > 0)
        {
            const ssize_t n = read(ends[0], buffer, sizeof(buffer));
            if (n <= 0)
                break; // the program closed its output: it ended
            run.output.append(buffer, static_cast<size_t>(n));
            if (onOutput)
                onOutput(run.output);
        }
        if (timeLimitSeconds > 0 && std::chrono::steady_clock::now() > deadline)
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
