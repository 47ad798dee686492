// The seal fuzz target's input: a selector byte, an option byte, then the bytes that reader is
// handed; and the session both the entry and the seeds use (NetSealSession.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ConnectionSeal;

enum NetSealFuzzSelector : std::uint8_t
{
    kFuzzSealedMessage = 0, // a message on a sealed connection; option: the channel it arrived on
    kFuzzChallenge = 1,     // the challenge a connecting client gets; option bit 0: the server seals
    kFuzzHello = 2,         // the hello a server gets; option bit 0: the server seals
    kFuzzSealSelectorCount = 3,
};

// The two ends of one sealed connection under fixed keys: the sender seals what the opener opens.
std::unique_ptr<ConnectionSeal> MakeFuzzSender();
std::unique_ptr<ConnectionSeal> MakeFuzzOpener();

// A server and a client on the in-process network; the handshake message of the kind (1 challenge,
// 2 hello) is replaced by `replacement` on its way, or only recorded when that is null. Then both
// sides run until the handshake is over. What went over the wire as that message is returned.
struct FuzzHandshakeOutcome
{
    std::vector<std::uint8_t> message;
    bool serverUp = false, serverSealed = false;
    bool clientUp = false, clientSealed = false;
};
FuzzHandshakeOutcome RunFuzzHandshake(bool serverSeals, std::uint8_t kind, const std::vector<std::uint8_t>* replacement);
