// The replay driver of every fuzz target, for builds without libFuzzer: a target's entry run over
// its built-in seeds, the files named on the command line, fixed damaged copies of each of those and
// fixed random inputs. Every number comes from a generator with a fixed start, so a run replays the
// same inputs each time.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// The libFuzzer entry of the target the driver is linked with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

// xorshift32.
class FuzzRandom
{
public:
    explicit FuzzRandom(std::uint32_t seed = 0x9E3779B9u) : m_State(seed != 0 ? seed : 0x9E3779B9u) {}
    std::uint32_t Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }
    // A number below limit (0 when limit is 0).
    std::uint32_t Below(size_t limit) { return limit != 0 ? static_cast<std::uint32_t>(Next() % limit) : 0; }

private:
    std::uint32_t m_State;
};

typedef int (*FuzzEntry)(const std::uint8_t* data, size_t size);

// What one target's replay runs.
struct FuzzReplayPlan
{
    FuzzEntry entry = nullptr;
    FuzzSeeds seeds = {}; // run first, in this order
    // Leading bytes that choose what the entry does with the rest (a target or an option byte):
    // damaged copies and cuts keep them.
    size_t selectorBytes = 0;
    // Each seed and file also runs cut short at every length after the selector bytes.
    bool everyCut = false;
    // The index-th input of "--random N"; null when the target takes none.
    std::vector<std::uint8_t> (*randomInput)(int index, FuzzRandom& random) = nullptr;
    // Run after the entry for every input read from a file; false fails the run (and says why).
    bool (*checkFile)(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) = nullptr;
};

// One damage a reader must survive, in place: cut short, bytes overwritten, bits flipped, a 32-bit
// count or length set to a boundary or a huge value, a byte set to a boundary value, a run repeated
// or removed. The first keep bytes stay as they are.
void DamageFuzzInput(std::vector<std::uint8_t>& bytes, size_t keep, FuzzRandom& random);

// A replay driver's whole run. Arguments: "--mutations N" (N damaged copies of every seed and file),
// "--random N" (N inputs from plan.randomInput), else a file or a folder (every regular file below
// it, in path order). The damage of one input depends only on its name and bytes, not on what else
// runs. Prints how many inputs ran; returns the exit status, 1 when a file cannot be read, a check
// fails or nothing ran.
int RunFuzzReplay(const FuzzReplayPlan& plan, int argc, char** argv);
