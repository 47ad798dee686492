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
    // The plug-ins' own requests on a connection (the services' side of the plug-ins answers them).
    kNetNatOpenRequest = 60,          // client to facilitator: the target's 64-bit GUID
    kNetNatConnectAt = 61,            // facilitator to both sides: the other's address, GUID, initiator byte
    kNetNatTypeDetectionRequest = 62, // client to tester
    kNetNatTypeProbeNotice = 63,      // tester to client: the 16-bit probe port and a 32-bit token
    kNetNatTypeProbeSeen = 64,        // client to tester: the token of a probe that got through
    kNetTableUpdateRow = 75,          // lightweight database: update (or add) a row
    kNetTableRemoveRow = 76,          // lightweight database: remove a row
    kNetTableQuery = 77,              // lightweight database: ask for a table
    kNetNatTargetNotConnected = 69,
    kNetNatConnectionToTargetLost = 71,
    kNetNatPunchthroughFailed = 73,
    kNetNatPunchthroughSucceeded = 74,
    kNetTableQueryReply = 78,
    kNetUnknownTable = 79,
    kNetIncorrectTablePassword = 80,
    kNetNatTypeDetectionResult = 108,
};
