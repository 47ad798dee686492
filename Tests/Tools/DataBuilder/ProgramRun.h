// Test helper: runs a program (no shell) and collects what it prints, for the end-to-end tests that
// drive the player and the data builder.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

struct ProgramRun
{
    int status = -1;
    std::string output; // standard output and standard error, interleaved as printed
    std::vector<std::string> lines;
};

inline ProgramRun RunProgram(const std::vector<std::string>& arguments)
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
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof(buffer))) > 0)
        run.output.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) >= 0 && WIFEXITED(status))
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
