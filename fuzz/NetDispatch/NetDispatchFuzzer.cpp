// Fuzz entry of the network manager's dispatch: the bytes arrive as a message from a connected peer
// through the kit's peer (its time-stamp shift, its call reader, its handshake reader) and the
// manager's ProcessPacket, on a server with one client or on that client.
#include "fuzz/NetDispatch/NetDispatchSession.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Byte 0: bit 0 the receiver (server or client), bit 1 the channel (messages or the handshake's).
    NetDispatchSession session;
    if (!session.IsReady())
    {
        // Without a connected client nothing would be fuzzed: the run fails instead.
        std::fprintf(stderr, "NetDispatch: the server and its client did not connect\n");
        std::abort();
    }
    session.Deliver((data[0] & 1) != 0, (data[0] & 2) != 0, data + 1, size - 1);
    return 0;
}
