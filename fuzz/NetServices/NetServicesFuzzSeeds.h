// The built-in seeds of the network services fuzz target: a selector byte (NetServicesFuzzer.cpp),
// then what that reader is handed, written by the codecs' own writers.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

enum NetServicesFuzzSelector : std::uint8_t
{
    kFuzzMasterServerReply = 0, // a packet from the master server at the master-server client
    kFuzzTable = 1,             // a serialized table, read and written again
    kFuzzFromProxy = 2,         // a message from the proxy at the server that uses it
    kFuzzTesterReply = 3,       // a packet at the connection tester client during a NAT test
    kFuzzMasterServerRequest = 4,
    kFuzzFacilitatorRequest = 5,
    kFuzzTesterRequest = 6,
    kFuzzProxyMessage = 7,
    kFuzzPluginMessage = 8, // a message and a datagram at the punch-through and NAT type plug-ins
    kFuzzSelectorCount = 9,
};

FuzzSeeds MakeNetServicesSeeds();
