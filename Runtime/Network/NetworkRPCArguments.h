// The arguments of a script RPC: checked against the declared method of the scripts on a game
// object and written after the call's header; read back by the receiver, who builds the optional
// NetworkMessageInfo and invokes every script that declares the method.
#pragma once

#include "Platform/Net/NetTypes.h"
#include "Runtime/Mono/MonoTypes.h"
#include "Runtime/Network/NetworkViewID.h"

#include <string>

class BitStream;
class MonoBehaviour;
class Object;
namespace Talmar
{
class GameObject;
class Component;
}

enum RPCMethodLookup
{
    kRPCMethodFound,
    kRPCMethodNotInScript,
    kRPCMethodFailure, // an error was logged
};

// Validates args (null: none) against every script of the game object that declares name and
// writes them once, after whatever the stream holds. `view` is only the context of log entries.
bool PackRPC(Talmar::GameObject& gameObject, const std::string& name, BitStream& stream, MonoArray* args, Object* view);
bool PackRPCArguments(MonoBehaviour& script, MonoMethod* method, BitStream& stream, MonoArray* args, Object* view, bool write);
// Cached per script class and name.
RPCMethodLookup FindRPCMethod(Talmar::Component& component, const std::string& name, Object* view, MonoMethod*& method);
// Whether the arguments at the stream's read offset are what every script of the game object that
// declares `name` takes, read whole to the end of the call, and each such method carries the RPC
// attribute: what a server checks before it runs, forwards or buffers a call. The first fault is
// logged; nothing is allocated in the managed heap and the read offset is kept.
bool CheckRPCArguments(Talmar::GameObject& gameObject, const std::string& name, BitStream& stream, Object* view);
// Reads the arguments from the stream's read offset and calls the method on every script of the
// game object that declares it (each reading from the start of the arguments). `sender` is the
// player ID the message info gives.
bool InvokeRPC(Talmar::GameObject& gameObject, const std::string& name, BitStream& stream, int sender,
               const NetworkViewID& viewID, NetTime remoteTime, Object* view);
bool UnpackAndInvoke(MonoBehaviour& script, MonoMethod* method, BitStream& stream, int sender, const NetworkViewID& viewID,
                     NetTime remoteTime, Object* view);
// Called after each string or byte array argument is made, before the next (tests force a
// collection there); null for none.
void SetRPCArgumentHook(void (*hook)());
// OnNetworkInstantiate of every script of the game object and its descendants (a missing script
// is reported by the game object's name).
void SendNetworkInstantiate(Talmar::GameObject& root, const struct NetworkMessageInfo& info);
void WriteRPCString(BitStream& stream, MonoString* string, Object* view);
// Null when the stream holds no whole string.
MonoString* ReadRPCString(BitStream& stream);
