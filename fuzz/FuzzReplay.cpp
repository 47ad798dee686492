// The fuzz targets' replay driver: inputs gathered, damaged and run through the entry.
#include "fuzz/FuzzReplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// FNV-1a of the input's name and bytes: each input's damage is its own, whatever else runs.
std::uint32_t InputSeed(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    // The standard 32-bit FNV start value and prime; the product is meant to wrap modulo 2^32.
    // Changing either one changes the damage of every input.
    std::uint32_t hash = 2166136261u;
    auto add = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (char c : name)
        add(static_cast<std::uint8_t>(c));
    for (std::uint8_t byte : bytes)
        add(byte);
    return hash;
}

// Replaces whatever bytes held. An empty file is a success with no bytes; false means the file did
// not open or the stream broke while reading.
bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The files a command-line argument names: itself, or every regular file below it.
bool CollectFiles(const std::filesystem::path& argument, std::vector<std::filesystem::path>& files)
{
    std::error_code ec;
    // Anything that is not a directory is accepted here, even a path that does not exist; that one
    // is reported later, when ReadFile cannot open it.
    if (!std::filesystem::is_directory(argument, ec))
    {
        files.push_back(argument);
        return true;
    }
    std::vector<std::filesystem::path> found;
    for (std::filesystem::recursive_directory_iterator it(argument, ec), end; !ec && it != end; it.increment(ec))
    {
        if (it->is_regular_file(ec))
            found.push_back(it->path());
    }
    // Directory iteration has no specified order, so the paths are sorted to make runs repeat.
    // Each argument is sorted by itself, and files found before a listing error are still kept and
    // run.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return !ec;
}

// Runs inputs through the plan's entry and counts the calls. It keeps a reference to the plan,
// which must outlive it.
class Replay
{
public:
    Replay(const FuzzReplayPlan& plan, int mutations) : m_Plan(plan), m_Mutations(mutations) {}

    // The input, its cuts and its damaged copies.
    void Run(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        RunOne(bytes.data(), bytes.size());
        if (m_Plan.everyCut)
        {
            // The full length has already run, so cuts stop one short of it: with one selector
            // byte, a 5-byte input runs at lengths 1, 2, 3 and 4.
            for (size_t cut = m_Plan.selectorBytes; cut < bytes.size(); ++cut)
                RunOne(bytes.data(), cut);
        }
        // One generator per input, carried through all its copies, so a larger N only adds copies:
        // the first three of ten are the same as with N = 3.
        FuzzRandom random(InputSeed(name, bytes));
        for (int m = 0; m < m_Mutations; ++m)
        {
            // Each copy starts from the undamaged input, so damage does not pile up.
            std::vector<std::uint8_t> damaged = bytes;
            DamageFuzzInput(damaged, m_Plan.selectorBytes, random);
            RunOne(damaged.data(), damaged.size());
        }
    }

    void RunOne(const std::uint8_t* data, size_t size)
    {
        // The result is ignored; an entry that finds a broken rule aborts the process instead.
        m_Plan.entry(data, size);
        ++m_Count;
    }

    size_t Count() const { return m_Count; }

private:
    const FuzzReplayPlan& m_Plan;
    int m_Mutations;
    size_t m_Count = 0;
};
} // namespace

// The damage follows from the sequence of draws, so adding, removing or reordering a draw changes
// what existing inputs replay.
void DamageFuzzInput(std::vector<std::uint8_t>& bytes, size_t keep, FuzzRandom& random)
{
    if (bytes.size() <= keep)
    {
        bytes.push_back(static_cast<std::uint8_t>(random.Next())); // nothing to damage: one byte more
        return;
    }
    const size_t span = bytes.size() - keep;
    // The span is at least 1 here, so this is a valid index past the kept bytes: size 10 and keep
    // 1 give 1 to 9.
    const size_t at = keep + random.Below(span);
    switch (random.Below(7))
    {
    case 0: // cut short
        bytes.resize(keep + random.Below(span));
        break;
    case 1: // a few bytes overwritten
        // The right side of an assignment is evaluated first, so the value is drawn before its
        // position.
        for (int n = 1 + static_cast<int>(random.Below(8)); n > 0; --n)
            bytes[keep + random.Below(span)] = static_cast<std::uint8_t>(random.Next());
        break;
    case 2: // single bits flipped
        for (int n = 1 + static_cast<int>(random.Below(4)); n > 0; --n)
            bytes[keep + random.Below(span)] ^= static_cast<std::uint8_t>(1u << random.Below(8));
        break;
    case 3: // a 32-bit count, size or offset set to a boundary value, on a 4-byte boundary half the time
    {
        static const std::uint32_t words[] = {0,    1,           3,           31,          32,         33, 64,
                                              255,  1000,        0x10000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
        size_t where = at;
        // Alignment counts from the start of the buffer. With keep 1, position 6 moves to 4, but 3
        // stays, as 0 is a kept byte.
        if (random.Below(2) != 0 && where - where % 4 >= keep)
            where -= where % 4;
        const std::uint32_t word =
            random.Below(4) == 0 ? random.Next() : words[random.Below(sizeof(words) / sizeof(words[0]))];
        // Near the end only the bytes that fit are written: size 10 and position 8 take two. The
        // copy also allows an unaligned position.
        std::memcpy(bytes.data() + where, &word, std::min<size_t>(4, bytes.size() - where));
        break;
    }
    case 4: // a byte (a flag, a bit count, a short length) set to a boundary value
    {
        static const std::uint8_t values[] = {0, 1, 7, 8, 31, 32, 33, 127, 128, 255};
        bytes[at] = values[random.Below(sizeof(values))];
        break;
    }
    case 5: // a run repeated in place
    {
        const size_t length = 1 + random.Below(std::min<size_t>(64, bytes.size() - at));
        // The run is copied out first because insert may not take a range from the vector it is
        // changing.
        const std::vector<std::uint8_t> run(bytes.begin() + at, bytes.begin() + at + length);
        bytes.insert(bytes.begin() + at, run.begin(), run.end());
        break;
    }
    default: // a run removed
    {
        // Bounded by what is left after the position, so the erase cannot pass the end: size 10
        // and position 7 allow 1 to 3 bytes.
        const size_t length = 1 + random.Below(std::min<size_t>(64, bytes.size() - at));
        bytes.erase(bytes.begin() + at, bytes.begin() + at + length);
        break;
    }
    }
}

int RunFuzzReplay(const FuzzReplayPlan& plan, int argc, char** argv)
{
    int mutations = 0, randomInputs = 0;
    std::vector<std::filesystem::path> files;
    bool failed = false;
    // All arguments are read before anything runs, so the options apply to every file wherever
    // they stand. An option given last, without its number, is taken as a path.
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--mutations") == 0 && i + 1 < argc)
            mutations = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--random") == 0 && i + 1 < argc)
            randomInputs = std::atoi(argv[++i]);
        else if (!CollectFiles(argv[i], files))
        {
            std::fprintf(stderr, "cannot list %s\n", argv[i]);
            failed = true;
        }
    }
    if (randomInputs > 0 && !plan.randomInput)
    {
        std::fprintf(stderr, "this target takes no random inputs\n");
        return 1;
    }

    Replay replay(plan, mutations);
    for (const auto& seed : plan.seeds)
        replay.Run(seed.first, seed.second);
    for (const std::filesystem::path& path : files)
    {
        std::vector<std::uint8_t> bytes;
        if (!ReadFile(path, bytes))
        {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            failed = true;
            continue;
        }
        // Only the file name enters the seed, not its folder, so a moved corpus keeps its damage.
        replay.Run(path.filename().string(), bytes);
        if (plan.checkFile && !plan.checkFile(path, bytes))
            failed = true;
    }
    // Shared by all random inputs, so each one depends on the draws made before it.
    FuzzRandom random;
    for (int i = 0; i < randomInputs; ++i)
    {
        const std::vector<std::uint8_t> bytes = plan.randomInput(i, random);
        replay.RunOne(bytes.data(), bytes.size());
    }
    std::printf("%zu inputs ran\n", replay.Count());
    // A run without inputs fails, so an empty set cannot pass for a success.
    return failed || replay.Count() == 0 ? 1 : 0;
}
