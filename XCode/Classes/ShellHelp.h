// ShellHelp: talmar-player's options as its --help lists them, and the help text itself.
#pragma once

#include <cstddef>
#include <string>

// One option of the command line. ParseShellOptions takes only the options of this table (any other
// is refused as unknown), so an option the player accepts is always one that --help explains.
struct ShellOptionHelp
{
    const char* name;     // "--frames"
    const char* alias;    // "-h", or nullptr
    const char* argument; // "N" for an option that takes a value, nullptr for a switch
    const char* meaning;  // one sentence
};

// The table, in the order --help lists it; count receives its length.
const ShellOptionHelp* GetShellOptionHelp(size_t& count);
// The entry whose name or alias is arg, or nullptr.
const ShellOptionHelp* FindShellOption(const std::string& arg);

// The one-line usage (with its line end), printed after a refused command line.
const char* GetShellUsage();
// What --help prints: the usage, every option, every line of an input file, the settings and the
// exit statuses.
std::string GetShellHelp();
