// Fuzz entry of the player preferences reader. The first byte chooses the way in: 0, the rest read
// as a preferences text; 1, the rest written to a file that a store opens. Either way nothing may
// crash, and:
// - the text reader says what is wrong exactly when it does not call the text sound, and what it
//   kept is written and read back the same, soundly;
// - the store gives at most one message, holds what the text reader keeps, and after a save its file
//   reads back soundly with the same values.
#include "Platform/Device/Settings/PrefsStore.h"
#include "Runtime/Utilities/LogCapture.h"
#include "fuzz/FuzzScratchFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace
{
bool SameValue(const PrefsValue& a, const PrefsValue& b)
{
    if (a.typeCode != b.typeCode)
        return false;
    if (a.IsString())
        return a.text == b.text;
    if (a.IsFloatingPoint())
        return (std::isnan(a.real) && std::isnan(b.real)) || std::memcmp(&a.real, &b.real, sizeof(double)) == 0;
    return a.integer == b.integer;
}

bool SameValues(const std::map<std::string, PrefsValue>& a, const std::map<std::string, PrefsValue>& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !SameValue(i->second, j->second))
            return false;
    return true;
}

// The values the store holds, read through its interface.
std::map<std::string, PrefsValue> Held(const PrefsStore& store)
{
    std::map<std::string, PrefsValue> held;
    for (const std::string& key : store.AllKeys())
        store.GetValue(key, held[key]);
    return held;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::map<std::string, PrefsValue> values;
    std::string damage;
    const bool sound = ReadPrefsText(text, values, damage);
    if (sound == !damage.empty())
        std::abort(); // damage is said exactly when the text is not sound
    const std::string written = WritePrefsText(values);
    std::map<std::string, PrefsValue> again;
    if (written.size() <= kMaxPrefsFileBytes && (!ReadPrefsText(written, again, damage) || !SameValues(values, again)))
        std::abort(); // what was kept is written and read back the same
    if (data[0] != 1)
        return 0;

    const std::string path = FuzzScratchFolder() + "/prefs";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
            std::abort();
    }
    LogCapture log;
    PrefsStore store(path);
    if (log.Count() > (sound ? 0u : 1u))
        std::abort(); // one message at most, and none for a sound file
    if (!SameValues(Held(store), values))
        std::abort(); // the store keeps what the reader keeps
    log.Clear();
    const bool saved = store.Synchronize();
    if (saved != (written.size() <= kMaxPrefsFileBytes))
        std::abort();
    if (saved && !sound)
    {
        // The damaged file was replaced: it now reads soundly and holds the same.
        PrefsStore reopened(path);
        if (log.Count() != 0 || !SameValues(Held(reopened), values))
            std::abort();
    }
    return 0;
}
