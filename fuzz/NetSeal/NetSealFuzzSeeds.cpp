// The seal fuzz target's seeds: messages sealed under the target's keys on each channel and at a
// later counter, and challenges and hellos recorded from real handshakes, sealed and plain.
#include "fuzz/NetSeal/NetSealFuzzSeeds.h"

#include "fuzz/NetSeal/NetSealFuzzInput.h"
#include "Platform/Net/ConnectionSeal.h"

#include <string>

namespace
{
// The fuzz entry strips exactly these two bytes and hands the rest to the reader that the selector
// names.
std::vector<std::uint8_t> Seed(std::uint8_t selector, std::uint8_t option, const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> seed{selector, option};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}
} // namespace

FuzzSeeds MakeNetSealSeeds()
{
    FuzzSeeds seeds;
    // The hex escape ends at the "s", which is no hex digit, so the text is the byte 0x83 and 17
    // characters.
    const std::string text = "\x83state update body";
    for (int channel = 0; channel < ConnectionSeal::kChannelCount; ++channel)
    {
        std::vector<std::uint8_t> sealed;
        // A new sender for each channel makes every one of these the first message of its
        // connection, which suits the new opener that the entry makes for each input.
        MakeFuzzSender()->Seal(channel, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), sealed);
        seeds.push_back({"message-channel-" + std::to_string(channel), Seed(kFuzzSealedMessage, std::uint8_t(channel), sealed)});
    }
    std::unique_ptr<ConnectionSeal> sender = MakeFuzzSender();
    std::vector<std::uint8_t> sealed;
    // One sender is used for all five calls, so the last message comes after four others. An empty
    // message is kOverhead bytes long once sealed.
    for (int i = 0; i < 5; ++i)
        sender->Seal(0, nullptr, 0, sealed);
    seeds.push_back({"empty-message-fifth", Seed(kFuzzSealedMessage, 0, sealed)});
    for (const bool serverSeals : {true, false})
    {
        const std::string suffix = serverSeals ? "-sealed" : "-plain";
        // Passing null only records the message. The bool becomes option 1 or 0, so the entry
        // replays the bytes against a server set up the same way.
        seeds.push_back({"challenge" + suffix, Seed(kFuzzChallenge, serverSeals, RunFuzzHandshake(serverSeals, 1, nullptr).message)});
        seeds.push_back({"hello" + suffix, Seed(kFuzzHello, serverSeals, RunFuzzHandshake(serverSeals, 2, nullptr).message)});
    }
    return seeds;
}
