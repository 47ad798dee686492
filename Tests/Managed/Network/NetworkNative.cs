// Internal calls of the managed test host for the networking tests: native record layouts, one
// script state body run through the engine's packer, and a session of network managers over the
// in-process network (peer 0 the server, then the clients in joining order).
using System.Runtime.CompilerServices;
using TalmarEngine;

namespace TalmarTests
{
    public static class NetworkNative
    {
        // sizeof of the native record ("NetworkPlayer", "NetworkViewID", "NetworkMessageInfo",
        // "BitStream" for the managed stream's handle, "HostData" for the fields behind a host-list
        // entry's object header), and offsetof of its field by the managed name.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int SizeOf(string record);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int OffsetOf(string record, string field);

        // Where the runtime lays out the field of the engine class behind the object header (the
        // fields' whole size for ""): for classes, whose layout Marshal does not describe.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RuntimeOffsetOf(string className, string field);

        // Runs the behaviour's state body through a packer in write mode, with the info of a send
        // (time stamp -1, sender -1, view AllocatedID 5); answers the packer's address.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long SerializeState(TalmarEngine.MonoBehaviour behaviour);

        // The behaviour's state body through a packer without delta coding: writing answers the
        // bytes written; reading reads the given bytes (and answers none).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] RunStateBody(MonoBehaviour behaviour, bool reading, byte[] bytes);

        // How many entries of the engine's network binding groups carry the internal-call name.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RegisteredCount(string name);

        // References of pings that finalizers queued, and their release as the frame does it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int QueuedPingReleases();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ReleaseQueuedPings();

        // ---- A session (the clock advances in 10 ms steps, every manager updated each step). ----
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartSession(int clients);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void EndSession();
        // Another client starts connecting (Step lets it finish); answers its peer index.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Join();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Step(int milliseconds);
        // Seconds of the network's clock.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern double Time();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int PlayerID(int peer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetDebugLevel(int peer, int level);
        // The peer's manager becomes the one the script API acts on.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UsePeer(int peer);

        // A network view on the script's game object, made under the peer's manager: scene ID
        // number > 0, allocated -number < 0, allocated by the peer for 0. Answers the number.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int AddView(MonoBehaviour script, int peer, int number);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RPC(MonoBehaviour script, string name, int mode, object[] args);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RPCToPlayer(MonoBehaviour script, string name, int player, object[] args);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGroup(MonoBehaviour script, int group);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetGroup(MonoBehaviour script);
        // The view's ID number, negative for an allocated ID (0: unassigned).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ViewNumber(MonoBehaviour script);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ObserveView(MonoBehaviour script, bool itself);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SendState(MonoBehaviour script);
        // An arriving state packet (127 or 128) for the view, with an empty body.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ReceiveState(MonoBehaviour script, int messageID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int BufferedCount(int peer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int BufferedSender(int peer, int index);
        // viewNumber 0: the unassigned ID; otherwise an allocated ID.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RemoveRPCs(int peer, int player, int viewNumber, int groupBits);

        // The script's game object becomes a prefab (objects of an asset file, awoken as loaded).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void MakePrefab(MonoBehaviour script);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RegisterPrefab(int peer, int guidWord, MonoBehaviour script);
        // Answers the clone's game object instance ID (0: none).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Instantiate(int peer, MonoBehaviour prefabScript);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] ViewNumbersOf(int gameObjectID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CountClones(string prefabName);

        // ---- A hostile participant (see NetworkTestCalls.cpp). ----
        // A kit peer connects to the server and never sends the client init (no player).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ConnectUnregistered();
        // A hand-made script call to the server from the peer (-1: the unregistered peer): view of
        // scene ID viewNumber, the mode, the relay request to relayTarget for a call to one player
        // (none when negative), then value packed as an int, or junkBytes bytes of junk when >= 0.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SendForgedCall(int peer, string name, int viewNumber, int mode, int relayTarget, int value, int junkBytes);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SendUnassignedInstantiate(int peer, int guidWord);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RequestBatches(int peer, int count);
        // The view-ID batches the server dealt to the player.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int BatchesOf(int player);
        // Connections that open at the server and never answer its challenge.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OpenHalfOpen(int count);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int HalfOpenAtServer();
        // A hand-spoken handshake with the GUID of the peer: the server's closing data, -1 if accepted.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int HelloWithGUIDOf(int peer);
        // The server's limits per player: buffered calls and bytes, view-ID batches.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetLimits(int calls, int bytes, int batches);
        // A full collection after each string or byte array argument an arriving call makes.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CollectBetweenArguments(bool collect);
    }
}
