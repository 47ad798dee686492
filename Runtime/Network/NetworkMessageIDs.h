// The engine's own message ids (the first byte of a message, or the tenth after a time stamp).
#pragma once

enum NetworkMessageID
{
    kStateUpdate = 127,            // view ID, state delta-coded against the last one sent
    kStateInitial = 128,           // view ID, state coded against nothing
    kSetPlayerID = 129,            // server to a new client
    kRemoveRPCs = 130,             // client to server
    kClientInit = 131,             // client to server
    kProxiedClientInit = 132,      // client to proxy
    kRelayToServer = 133,          // client to proxy: a complete message for the server follows
    kRelayToClient = 134,          // server to proxy: a client's address and a message for it follow
    kRelayedFromClient = 135,      // proxy to server: the sending client's address and its message follow
    kRelayInit = 136,              // server to proxy (request) and back (answer)
    kMasterServerHostID = 200,     // master server to host
    kMasterServerRedirect = 201,   // master server to host or lister
    kMasterServerText = 202,       // master server to host or lister
    kAddressTestRequest = 253,     // connection tester client to tester
    kAddressTestNotReachable = 254 // tester to client
};

// The version every engine message that carries one sends.
const int kNetworkProtocolVersion = 1;
