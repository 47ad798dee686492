// Message ids of the networking kit itself that the engine reacts to (the first byte of a packet).
#pragma once

enum NetLibraryMessageID
{
    kNetInternalPing = 1,
    kNetRemoteProcedureCall = 11,
    kNetConnectionRequestAccepted = 14,
    kNetConnectionAttemptFailed = 15,
    kNetAlreadyConnected = 16,
    kNetNewIncomingConnection = 17,
    kNetNoFreeIncomingConnections = 18,
    kNetDisconnectionNotification = 19,
    kNetConnectionLost = 20,
    kNetPublicKeyMismatch = 21,
    kNetConnectionBanned = 22,
    kNetInvalidPassword = 23,
    kNetModifiedPacket = 26,
    kNetTimeStamp = 27, // followed by the sender's 64-bit time in milliseconds, then the message id
    kNetPong = 28,
    kNetNatTargetNotConnected = 69,
    kNetNatConnectionToTargetLost = 71,
    kNetNatPunchthroughFailed = 73,
    kNetNatPunchthroughSucceeded = 74,
    kNetTableQueryReply = 78,
    kNetUnknownTable = 79,
    kNetIncorrectTablePassword = 80,
    kNetNatTypeDetectionResult = 108,
};
