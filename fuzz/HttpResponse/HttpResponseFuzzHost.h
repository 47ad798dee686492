// The HTTP response fuzzer's process: a server on 127.0.0.1 that answers every connection with the
// input's bytes as they are (status line, header lines and body, well formed or not) and then
// closes, and a client that asks it through the player's transfer layer.
//
// One input is a selector byte and the response. Selector bits 0-1: the client (an HttpTransfer
// GET, an HttpTransfer form POST, the player's WWW request, or HttpGetSynchronously); bit 2: the
// server writes the response in pieces of 1 to 16 bytes; bits 4-5: the WWW request's own size limit
// (none, 16, 4096 or 65536 bytes). Every address the client is sent on to (a redirect to any host,
// an https address) reaches the same server through the process's proxy settings, so no input
// leaves the machine or waits for a connection elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

enum HttpResponseFuzzSelector
{
    kHttpFuzzClientMask = 3,
    kHttpFuzzTransferGet = 0,
    kHttpFuzzTransferPost = 1,
    kHttpFuzzWWW = 2,
    kHttpFuzzSynchronous = 3,
    kHttpFuzzPieces = 1 << 2,
    kHttpFuzzLimitShift = 4,
    kHttpFuzzLimitMask = 3 << 4,
};

// Starts the server once; false when no loopback port could be had.
bool StartHttpResponseFuzzHost();
// Serves the input's response to one request of the chosen client and checks what the client made
// of it: each report in its order and at most once, header text within its bound, no more body than
// was served, a WWW request's size limit kept, and no transfer thread left running afterwards. A
// broken rule or a request that does not end aborts with a description.
void RunHttpResponseInput(const std::uint8_t* data, size_t size);
