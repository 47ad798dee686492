// Runs the preferences fuzz entry over the built-in seeds, damaged copies of them and random
// inputs, for builds without libFuzzer. The random inputs are stores of a random number of values,
// damaged in places; every eighth is a store of sound lines filled to just under or just over the
// reader's size limit.
#include "fuzz/FuzzReplay.h"
#include "fuzz/Prefs/PrefsFuzzSeeds.h"

#include "Platform/Device/Settings/PrefsStore.h"

#include <cstdint>

namespace
{
std::vector<std::uint8_t> RandomPrefsInput(int index, FuzzRandom& random)
{
    static const char kTypes[] = "cCiIsSlLqQfd@";
    const bool nearLimit = index % 8 == 7;
    const size_t target = nearLimit ? kMaxPrefsFileBytes - 64 + random.Below(128) : 0;
    const size_t lines = nearLimit ? target / 32 : random.Below(300);
    std::string text = "TalmarPrefs 1\n";
    size_t written = 0;
    while (written < lines)
    {
        const char type = kTypes[random.Below(sizeof(kTypes) - 1)];
        text += type;
        text += " k" + std::to_string(written++) + " ";
        if (type == '@')
            text += random.Below(4) == 0 ? "%0A%00" : std::string(1 + random.Below(20), 'x');
        else if (type == 'f' || type == 'd')
            text += "0x1.8p+" + std::to_string(random.Below(100));
        else
            text += std::to_string(static_cast<int>(random.Next()));
        text += '\n';
    }
    std::string end = "end " + std::to_string(written + (nearLimit ? 1 : 0)) + "\n";
    if (nearLimit)
    {
        // One more text value fills the file to the target size exactly.
        const size_t used = text.size() + end.size() + std::string("@ fill \n").size();
        text += "@ fill " + std::string(target > used ? target - used : 1, 'f') + "\n";
    }
    text += end;
    std::vector<std::uint8_t> bytes = PrefsFuzzInput(static_cast<std::uint8_t>(random.Below(2)), text);
    if (!nearLimit)
        for (int damage = static_cast<int>(random.Below(3)); damage > 0; --damage)
            DamageFuzzInput(bytes, 1, random);
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay(
        {.entry = LLVMFuzzerTestOneInput, .seeds = MakePrefsSeeds(), .selectorBytes = 1, .randomInput = RandomPrefsInput},
        argc, argv);
}
