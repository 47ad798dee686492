// Fuzz entry of arriving script RPCs, instantiations and state bodies through the real runtime:
// the header reader, the view look-up, argument reading into managed values, invocation, the
// instantiate reader with its ownership and count checks, and the transform and script layouts.
#include "fuzz/NetRpc/NetRpcSession.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    if (!NetRpcSession::Start())
    {
        std::fprintf(stderr, "NetRpc: the runtime, the server or its client did not start\n");
        std::abort();
    }
    NetRpcSession::Deliver(data, size);
    return 0;
}
