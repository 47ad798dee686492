// What the network binding groups share: the network manager of the context with a safe answer
// when there is none, and address texts read as the networking layer reads them.
#pragma once

#include "Platform/Net/PeerAddress.h"
#include "Runtime/Network/NetworkManager.h"

#include <string>

// The manager's answer, or `fallback` when no network manager exists (a player without one).
template <class R, class F> R WithNetworkManager(R fallback, F read)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? read(*manager) : fallback;
}
template <class F> void IfNetworkManager(F change)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        change(*manager);
}

// Reads an address text into `address`: dotted IPv4, optionally followed by ":" and a decimal port
// that replaces the port too; "localhost"; or a host name that is resolved (the port is kept).
// False, leaving the address unchanged, for text that is none of them.
bool SetPeerAddressFromText(PeerAddress& address, const std::string& text);
