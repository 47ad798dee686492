// Runs script-field inputs through the fuzz host, for builds without libFuzzer: the files named on
// the command line (the seed corpus) and damaged copies of each, the selector byte kept so that
// every read form sees damage. The runtime is started once for all of them. A seed as the engine
// wrote it must read back to the same bytes.
#include "fuzz/FuzzReplay.h"
#include "fuzz/ScriptField/ScriptFieldFuzzHost.h"

#include <cstdio>

namespace
{
int ReadInput(const std::uint8_t* data, size_t size)
{
    ReadScriptFieldInput(data, size);
    return 0;
}

bool SeedReadsBack(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    if (path.filename().string().rfind("seed-", 0) != 0)
        return true;
    std::vector<std::uint8_t> rewritten;
    ReadScriptFieldInput(bytes.data(), bytes.size(), &rewritten);
    if (rewritten == bytes)
        return true;
    std::fprintf(stderr, "%s does not read back to the bytes it was written as\n", path.c_str());
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartScriptFieldFuzzHost())
        ExitScriptFieldFuzzHost(1);
    ExitScriptFieldFuzzHost(
        RunFuzzReplay({.entry = ReadInput, .selectorBytes = 1, .checkFile = SeedReadsBack}, argc, argv));
}
