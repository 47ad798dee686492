// The script RPC fuzz target's world, made once: the engine and the scripting runtime with the
// target's scripts, a server and one connected client on the in-process network, on both sides a
// game object with the scripts and a view of scene ID 1 (observing its transform) and one of scene
// ID 2 (observing the script), and a prefab with two views under GUID (5, 6, 7, 8).
#pragma once

#include <cstddef>
#include <cstdint>

namespace NetRpcSession
{
// What the bytes arrive as.
enum Kind : std::uint8_t
{
    kScriptRPC = 0,    // a call from the client to the server; byte 1 picks the name, the rest is the payload
    kInstantiate = 1,  // "__RPCNetworkInstantiate" from the client to the server with the rest as payload
    kTransformState = 2, // a state packet (byte 1 bit 0: initial) from the server for view 1, body the rest
    kScriptState = 3,  // the same for view 2, whose observed component is the script
    kKindCount = 4,
};
// The names kScriptRPC picks from (byte 1 modulo the count).
extern const char* const kRPCNames[];
extern const size_t kRPCNameCount;

bool Start();
void Deliver(const std::uint8_t* data, size_t size);
} // namespace NetRpcSession
