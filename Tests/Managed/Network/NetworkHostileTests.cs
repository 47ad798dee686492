// A server, two honest players and a hostile client over the in-process network on 127.0.0.1:
// what the hostile one sends by hand (forged relays, junk calls, calls of methods without the
// attribute, unassigned instantiates, batch floods, half-open connections, a borrowed GUID) is
// refused with its line, and the honest players are served throughout. Bounded: a few dozen
// messages and a few seconds of the network's clock.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class NetworkHostileTests
    {
        const int ToServer = 0, ToOthers = 1, ToPlayer = 3, ToAllBuffered = 6;

        static RpcReceiver ReceiverOn(int peer)
        {
            RpcReceiver receiver = Native.AddScriptToNewGameObject<RpcReceiver>();
            NetworkNative.AddView(receiver, peer, 1);
            return receiver;
        }

        static int Occurrences(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part, StringComparison.Ordinal); at >= 0; at = text.IndexOf(part, at + part.Length, StringComparison.Ordinal))
                count++;
            return count;
        }

        static string Logged(Action body)
        {
            Native.StartLogCapture();
            body();
            return Native.TakeLog();
        }

        [Test]
        public void AHostileClientCanNeitherPoseNorFloodNorLockTheHonestPlayersOut()
        {
            NetworkNative.StartSession(2);
            try
            {
                int hostile = NetworkNative.Join();
                NetworkNative.Step(100);
                int hostileID = NetworkNative.PlayerID(hostile);
                Assert.AreEqual(3, hostileID, "the hostile client is player 3");
                RpcReceiver server = ReceiverOn(0), a = ReceiverOn(1), b = ReceiverOn(2), h = ReceiverOn(hostile);
                NetworkNative.Step(100);

                // Relayed and forwarded calls carry the player who made them, not the server.
                NetworkNative.RPCToPlayer(h, "Tell", 1, new object[] { 5 });
                NetworkNative.RPC(h, "Tell", ToOthers, new object[] { 6 });
                NetworkNative.Step(100);
                Assert.AreEqual(2, a.calls, "the relayed and the forwarded call");
                Assert.AreEqual(hostileID, Info.Sender(a.info), "the sender of a relayed call");
                Assert.AreEqual(1, b.calls, "only the forwarded call");
                Assert.AreEqual(hostileID, Info.Sender(b.info), "the sender of a forwarded call");
                Assert.AreEqual(hostileID, Info.Sender(server.info), "the sender at the server");

                // A relay from a connection that is no player, and one for a view nobody has.
                Assert.IsTrue(NetworkNative.ConnectUnregistered(), "the unregistered peer connects");
                string log = Logged(() =>
                {
                    NetworkNative.SendForgedCall(-1, "Tell", 1, ToPlayer, 1, 9, -1);
                    NetworkNative.SendForgedCall(hostile, "Tell", 9, ToPlayer, 1, 9, -1);
                    NetworkNative.Step(100);
                });
                Assert.Contains("RPC 'Tell' from 127.0.0.1:", log, "the unregistered relay");
                Assert.Contains("is refused: it is not a connected player.", log, "the unregistered relay");
                Assert.Contains("because the networkView 'SceneID: 9 Level Prefix: 0' doesn't exist", log, "the relay for a missing view");
                Assert.AreEqual(2, a.calls, "neither relay arrived");

                // An instantiate naming the unassigned view ID.
                PrefabRoot prefab = Native.AddScriptToNewGameObject<PrefabRoot>();
                NetworkNative.AddView(prefab, 0, 0);
                NetworkNative.MakePrefab(prefab);
                NetworkNative.RegisterPrefab(0, 77, prefab);
                log = Logged(() =>
                {
                    NetworkNative.SendUnassignedInstantiate(hostile, 77);
                    NetworkNative.Step(100);
                });
                Assert.Contains("Network.Instantiate from player 3 was refused: view ID", log, "unassigned instantiate");
                Assert.Contains("is not assigned.", log, "unassigned instantiate");
                Assert.AreEqual(0, NetworkNative.CountClones("PrefabRoot"), "no object appeared");
                Assert.AreEqual(0, NetworkNative.BufferedCount(0), "nothing buffered");

                // Junk and calls of methods without the attribute are neither forwarded nor buffered;
                // a later joiner gets the honest buffered call only.
                NetworkNative.RPC(a, "Tell", ToAllBuffered, new object[] { 7 });
                Native.AddScriptToNewGameObject<RpcNotCallableDeclarer>();
                log = Logged(() =>
                {
                    NetworkNative.SendForgedCall(hostile, "Tell", 1, ToAllBuffered, -1, 0, 5);
                    NetworkNative.SendForgedCall(hostile, "Tell", 1, ToAllBuffered, -1, 0, 1);
                    NetworkNative.SendForgedCall(hostile, "NotCallable", 1, ToAllBuffered, -1, 8, -1);
                    NetworkNative.Step(100);
                });
                Assert.AreEqual(2, Occurrences(log, "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. 'Tell' of 'RpcReceiver'."), "both junk calls: " + log);
                Assert.Contains("the function 'NotCallable' in 'RpcReceiver' does not have the RPC attribute", log, "no attribute");
                Assert.AreEqual(1, NetworkNative.BufferedCount(0), "only the honest call is buffered");
                Assert.AreEqual(2, b.calls, "only the honest call reached the other player");
                int later = NetworkNative.Join();
                RpcReceiver joiner = ReceiverOn(later);
                NetworkNative.Step(200);
                Assert.AreEqual(1, joiner.calls, "the later joiner's calls");
                Assert.AreEqual(7, joiner.value, "the honest call");
                Assert.AreEqual(1, Info.Sender(joiner.info), "replayed with its sender");

                // The buffer share and the batch quota refuse with one warning each.
                NetworkNative.SetLimits(2, 1 << 20, 3);
                log = Logged(() =>
                {
                    for (int i = 0; i < 4; i++)
                        NetworkNative.RPC(h, "Tell", ToAllBuffered, new object[] { 10 + i });
                    NetworkNative.RequestBatches(hostile, 5);
                    NetworkNative.Step(100);
                });
                Assert.AreEqual(3, NetworkNative.BufferedCount(0), "two of the hostile's calls beside the honest one");
                Assert.AreEqual(1, Occurrences(log, "Buffered calls of player 3 refused"), "one buffer warning: " + log);
                Assert.AreEqual(11, b.value, "a refused call did not reach the others either");
                Assert.AreEqual(3, NetworkNative.BatchesOf(hostileID), "batches held");
                Assert.AreEqual(1, Occurrences(log, "View ID batch request from player 3 refused"), "one batch warning: " + log);

                // Eight connections that never finish their handshake hold no player slot.
                NetworkNative.OpenHalfOpen(8);
                NetworkNative.Step(20);
                Assert.IsTrue(NetworkNative.HalfOpenAtServer() <= 4, "half-open from one address: " + NetworkNative.HalfOpenAtServer());
                int honest = NetworkNative.Join();
                int waited = 0;
                while (NetworkNative.PlayerID(honest) < 0 && waited < 1000)
                {
                    NetworkNative.Step(50);
                    waited += 50;
                }
                Assert.AreEqual(5, NetworkNative.PlayerID(honest), "the honest client connected within a second");

                // A hello with a connected player's GUID.
                Assert.AreEqual(16, NetworkNative.HelloWithGUIDOf(1), "refused as already connected");
                Assert.AreEqual(1, NetworkNative.PlayerID(1), "the player keeps its connection");
            }
            finally
            {
                NetworkNative.EndSession();
            }
        }

        [Test]
        public void ArgumentsOfAnArrivingCallStayWhileTheNextAreMadeUnderACollection()
        {
            NetworkNative.StartSession(1);
            try
            {
                RpcLargeReceiver server = Native.AddScriptToNewGameObject<RpcLargeReceiver>();
                NetworkNative.AddView(server, 0, 1);
                RpcLargeReceiver client = Native.AddScriptToNewGameObject<RpcLargeReceiver>();
                NetworkNative.AddView(client, 1, 1);
                byte[] first = new byte[40000], second = new byte[60000];
                for (int i = 0; i < first.Length; i++)
                    first[i] = (byte)i;
                for (int i = 0; i < second.Length; i++)
                    second[i] = (byte)(255 - i % 251);
                NetworkNative.CollectBetweenArguments(true);
                NetworkNative.RPC(client, "Take", ToServer, new object[] { first, "the first text", second, "the second text" });
                NetworkNative.Step(100);
                NetworkNative.CollectBetweenArguments(false);
                Assert.AreEqual(1, server.calls, "called");
                Assert.AreEqual("the first text", server.firstText, "first string");
                Assert.AreEqual("the second text", server.secondText, "second string");
                Assert.IsTrue(server.first != null && server.second != null, "both arrays");
                Assert.AreEqual(first.Length, server.first.Length, "first length");
                Assert.AreEqual(second.Length, server.second.Length, "second length");
                for (int i = 0; i < first.Length; i++)
                    Assert.IsTrue(server.first[i] == first[i], "first array at " + i);
                for (int i = 0; i < second.Length; i++)
                    Assert.IsTrue(server.second[i] == second[i], "second array at " + i);
            }
            finally
            {
                NetworkNative.EndSession();
            }
        }
    }
}
