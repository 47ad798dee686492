// Fuzz entry of sealed connections: bytes opened as a message of a sealed connection, or handed to
// a handshake as the challenge or the hello. Besides memory errors it aborts when a message opens
// twice or still opens with a byte changed, and when a handshake with a sealing server comes up
// without a seal on either side.
#include "fuzz/NetSeal/NetSealFuzzInput.h"

#include "Platform/Net/ConnectionSeal.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
void Fail(const char* what)
{
    std::fprintf(stderr, "seal fuzz: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t selector = data[0] % kFuzzSealSelectorCount;
    const std::uint8_t option = data[1];
    const std::vector<std::uint8_t> bytes(data + 2, data + size);
    if (selector == kFuzzSealedMessage)
    {
        const int channel = option % (ConnectionSeal::kChannelCount + 1); // one channel the connection has not
        std::unique_ptr<ConnectionSeal> opener = MakeFuzzOpener();
        std::vector<std::uint8_t> opened;
        if (!opener->Open(channel, bytes.data(), bytes.size(), opened))
        {
            if (!opened.empty())
                Fail("a refused message handed out bytes");
            return 0;
        }
        if (opened.size() + ConnectionSeal::kOverhead != bytes.size())
            Fail("an opened message has the wrong length");
        if (opener->Open(channel, bytes.data(), bytes.size(), opened))
            Fail("a message opened twice");
        std::vector<std::uint8_t> changed = bytes;
        changed.back() ^= 1;
        if (MakeFuzzOpener()->Open(channel, changed.data(), changed.size(), opened))
            Fail("a message opened with its last byte changed");
        return 0;
    }
    const bool serverSeals = (option & 1) != 0;
    const FuzzHandshakeOutcome outcome = RunFuzzHandshake(serverSeals, selector == kFuzzChallenge ? 1 : 2, &bytes);
    if (serverSeals && ((outcome.serverUp && !outcome.serverSealed) || (outcome.clientUp && !outcome.clientSealed)))
        Fail("a sealing server's connection came up plain");
    if (outcome.clientUp && outcome.serverUp && outcome.clientSealed != outcome.serverSealed)
        Fail("the two sides disagree on the seal");
    return 0;
}
