// Engine messages: MessageIdentifier (name, options, parameter class, script parameter type) and the
// built-in message list. A message's ID is its index in the message handler's list.
#pragma once

// Describes one engine message and declares the built-in ones. The single macro list is expanded
// several times, here for the extern declarations and in the message handler's source for the
// indices, the definitions and the pointer table, so all of them share one order. That order gives
// each built-in message its ID, which the handler uses to index its tables. Messages outside the
// list start with ID -1 and get a real one from MessageHandler::RegisterMessage, which must happen
// before receivers are registered for them.
struct MessageIdentifier
{
    // Bit flags, combined with | and tested with &; kWillRenderObject carries 1 | 4 = 5.
    enum Options
    {
        kNoOptions = 0,
        // Without this bit the handler skips script delivery, even for a class that has script
        // callbacks; native receivers are not affected by it.
        kSendToScripts = 1,       // delivered to script behaviours that have a method of that name
        // MessageHandler does not test this bit when it delivers, so HandleMessage calls the
        // receivers whether or not it is set.
        kDontSendToDisabled = 4,  // not delivered to disabled behaviours
    };

    // Only the pointer is kept, so the text must live as long as the message; string literals do.
    // MessageNameToIndex passes it to strcmp, so it must not be null.
    const char* messageName;
    // Names a more specific type where parameterClassId is only a general kind: kTerrainChanged
    // travels as ClassID_int but names "TerrainChangedFlags".
    const char* scriptParamName; // the managed parameter type name, or null
    // Must match the position in the handler's list, because the same number picks the column in
    // the receiver table and the bit in the enable set. It is written by the constructor for
    // built-in messages and by RegisterMessage for others.
    int messageID;               // index in the message handler's list; -1 until registered
    // Describes what the message is declared to carry; HandleMessage does not compare it with
    // MessageData::type, so sender and receiver must agree on it themselves.
    int parameterClassId;        // 0: no parameter; an engine class ID or a pseudo ID (ClassID_int, ...)
    int options;

    // Being constexpr, it lets messages with constant arguments be set up without run-time code.
    // The arguments come in a different order from the fields: options and parameter class precede
    // the script parameter name. Leave id out for messages that are not built in, as
    // RegisterMessage assigns it.
    constexpr MessageIdentifier(const char* name, int opts, int parameterClass = 0, const char* scriptParameter = nullptr,
                                int id = -1)
        : messageName(name), scriptParamName(scriptParameter), messageID(id), parameterClassId(parameterClass), options(opts)
    {
    }
    // False for kLayersChanged, declared with 0, and true for kTriggerEnter, declared with
    // CLASS_Collider.
    bool HasParameter() const { return parameterClassId != 0; }
};

// The built-in list, in message-ID order.
#define TALMAR_BUILTIN_MESSAGES(X)                                                                     \
    X(kTransformChanged, "OnTransformChanged", MessageIdentifier::kNoOptions, ClassID_int, nullptr)       \
    X(kDidAddComponent, "OnDidAddComponent", MessageIdentifier::kNoOptions, CLASS_Component, nullptr)     \
    X(kLayersChanged, "OnLayersChanged", MessageIdentifier::kNoOptions, 0, nullptr)                        \
    X(kForceRecreateCollider, "ForceRecreateCollider", MessageIdentifier::kNoOptions, 0, nullptr)         \
    X(kDidModifyMesh, "OnDidModifyMesh", MessageIdentifier::kNoOptions, 0, nullptr)                        \
    X(kDidModifyMeshBounds, "OnDidModifyMeshBounds", MessageIdentifier::kNoOptions, 0, nullptr)            \
    X(kDidModifyMeshValidity, "OnDidModifyMeshValidity", MessageIdentifier::kNoOptions, 0, nullptr)        \
    X(kDidDeleteMesh, "OnDidModifyMeshDelete", MessageIdentifier::kNoOptions, 0, nullptr)                  \
    X(kDestroyedComponent, "OnDestroyedComponent", MessageIdentifier::kNoOptions, 0, nullptr)              \
    X(kWillRenderObject, "OnWillRenderObject",                                                            \
      MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled, 0, nullptr)             \
    X(kBecameVisible, "OnBecameVisible", MessageIdentifier::kSendToScripts, 0, nullptr)                    \
    X(kBecameInvisible, "OnBecameInvisible", MessageIdentifier::kSendToScripts, 0, nullptr)                \
    X(kPreCull, "OnPreCull", MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled, 0, nullptr) \
    X(kPreRender, "OnPreRender", MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled, 0, nullptr) \
    X(kPostRender, "OnPostRender", MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled, 0, nullptr) \
    X(kTriggerEnter, "OnTriggerEnter", MessageIdentifier::kSendToScripts, CLASS_Collider, nullptr)         \
    X(kTriggerExit, "OnTriggerExit", MessageIdentifier::kSendToScripts, CLASS_Collider, nullptr)           \
    X(kTriggerStay, "OnTriggerStay", MessageIdentifier::kSendToScripts, CLASS_Collider, nullptr)           \
    X(kCollisionEnter, "OnCollisionEnter", MessageIdentifier::kSendToScripts, ClassID_Collision, nullptr)  \
    X(kCollisionExit, "OnCollisionExit", MessageIdentifier::kSendToScripts, ClassID_Collision, nullptr)    \
    X(kCollisionStay, "OnCollisionStay", MessageIdentifier::kSendToScripts, ClassID_Collision, nullptr)    \
    X(kJointBreak, "OnJointBreak", MessageIdentifier::kSendToScripts, ClassID_float, nullptr)              \
    X(kControllerColliderHit, "OnControllerColliderHit", MessageIdentifier::kSendToScripts, ClassID_MonoObject, nullptr) \
    X(kParticleCollision, "OnParticleCollision", MessageIdentifier::kSendToScripts, CLASS_GameObject, nullptr) \
    X(kTerrainChanged, "OnTerrainChanged", MessageIdentifier::kSendToScripts, ClassID_int, "TerrainChangedFlags") \
    X(kApplicationPause, "OnApplicationPause", MessageIdentifier::kSendToScripts, ClassID_bool, nullptr)   \
    X(kApplicationQuit, "OnApplicationQuit", MessageIdentifier::kSendToScripts, 0, nullptr)                \
    X(kLevelWasLoaded, "OnLevelWasLoaded", MessageIdentifier::kSendToScripts, ClassID_int, nullptr)        \
    X(kServerInitialized, "OnServerInitialized", MessageIdentifier::kSendToScripts, ClassID_int, "NetworkPlayer") \
    X(kPlayerConnected, "OnPlayerConnected", MessageIdentifier::kSendToScripts, ClassID_int, "NetworkPlayer") \
    X(kConnectedToServer, "OnConnectedToServer", MessageIdentifier::kSendToScripts, 0, nullptr)            \
    X(kPlayerDisconnected, "OnPlayerDisconnected", MessageIdentifier::kSendToScripts, ClassID_int, "NetworkPlayer") \
    X(kDisconnectedFromServer, "OnDisconnectedFromServer", MessageIdentifier::kSendToScripts, ClassID_int, "NetworkDisconnection") \
    X(kFailedToConnect, "OnFailedToConnect", MessageIdentifier::kSendToScripts, ClassID_int, "NetworkConnectionError") \
    X(kFailedToConnectToMasterServer, "OnFailedToConnectToMasterServer", MessageIdentifier::kSendToScripts, ClassID_int, "NetworkConnectionError") \
    X(kDisconnectedFromMasterServer, "OnDisconnectedFromMasterServer", MessageIdentifier::kSendToScripts, ClassID_int, "NetworkDisconnection") \
    X(kMasterServerEvent, "OnMasterServerEvent", MessageIdentifier::kSendToScripts, ClassID_int, "MasterServerEvent") \
    X(kNetworkInstantiate, "OnNetworkInstantiate", MessageIdentifier::kSendToScripts, ClassID_MonoObject, "NetworkMessageInfo")

// The extern matters: a const at namespace scope is otherwise local to its source file, and the
// definitions, which do not repeat the keyword, take external linkage from this declaration.
#define TALMAR_DECLARE_MESSAGE_(id, name, options, parameterClass, scriptParameter) extern const MessageIdentifier id;
// A new row in the list is enough to declare, define and number a message. Its place matters: a
// row inserted before kLayersChanged moves that message from ID 2 to 3 and shifts all later ones,
// so IDs should not be kept as literal numbers.
TALMAR_BUILTIN_MESSAGES(TALMAR_DECLARE_MESSAGE_)
#undef TALMAR_DECLARE_MESSAGE_

// The built-in messages in ID order.
const MessageIdentifier* const* GetBuiltinMessages();
// Counts the list entries only; MessageHandler::GetMessageCount also includes messages registered
// later.
int GetBuiltinMessageCount();
