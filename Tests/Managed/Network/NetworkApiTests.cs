// The script API of networking over the engine's internal calls: every call registered once, the
// players and views of a session as scripts see them, the bit stream's handle and character coding,
// buffered-call removal by group, and the members written in managed code (defaults, equality,
// text forms and misuse).
using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using TalmarEngine;

namespace TalmarTests
{
    public class NetworkApiTests
    {
        static readonly Type[] kNetworkClasses = {
            typeof(NetworkPlayer), typeof(NetworkViewID), typeof(Ping), typeof(NetworkView), typeof(Network),
            typeof(BitStream), typeof(MasterServer) };

        static void InSession(int clients, Action body)
        {
            NetworkNative.StartSession(clients);
            try
            {
                body();
            }
            finally
            {
                NetworkNative.EndSession();
            }
        }

        static void ExpectNullReference(Action call, string what, string message = null)
        {
            try
            {
                call();
            }
            catch (NullReferenceException e)
            {
                if (message != null)
                    Assert.AreEqual(message, e.Message, what + " message");
                return;
            }
            Assert.IsTrue(false, what + " raised nothing");
        }

        [Test]
        public void EveryInternalCallOfTheNetworkClassesIsRegisteredOnce()
        {
            const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static |
                                     BindingFlags.Instance | BindingFlags.DeclaredOnly;
            var names = new List<string>();
            foreach (Type type in kNetworkClasses)
            {
                var members = new List<MethodBase>(type.GetMethods(all));
                members.AddRange(type.GetConstructors(all));
                foreach (MethodBase member in members)
                    if ((member.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) != 0)
                        names.Add("TalmarEngine." + type.Name + "::" + member.Name);
            }
            Assert.AreEqual(113, names.Count, "internal calls declared");
            foreach (string name in names)
                Assert.AreEqual(1, NetworkNative.RegisteredCount(name), name);
        }

        [Test]
        public void ConnectionsAndPlayersAreThoseOfTheSessionInConnectionOrder()
        {
            InSession(2, () =>
            {
                NetworkNative.UsePeer(0);
                Assert.IsTrue(Network.isServer && !Network.isClient, "server");
                Assert.AreEqual(NetworkPeerType.Server, Network.peerType, "peer type");
                NetworkPlayer[] players = Network.connections;
                Assert.AreEqual(2, players.Length, "server's connections");
                Assert.AreEqual("1", players[0].ToString(), "first client");
                Assert.AreEqual("2", players[1].ToString(), "second client");
                Assert.AreEqual(new NetworkPlayer(0) , Network.player, "the server is player 0");

                NetworkNative.UsePeer(2);
                Assert.IsTrue(Network.isClient, "client");
                Assert.AreEqual(2, Network.player.index, "the second client's player");
                Assert.AreEqual(1, Network.connections.Length, "a client's connections");
                Assert.AreEqual(0, Network.connections[0].index, "a client is connected to the server");
            });
        }

        [Test]
        public void ViewsAnswerForTheirIDOwnerAndGroupAndTheInfoOfACallNamesTheView()
        {
            InSession(1, () =>
            {
                RpcReceiver server = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(server, 0, 1);
                RpcReceiver client = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(client, 1, 0);
                NetworkView clientView = client.networkView, serverView = server.networkView;
                Assert.IsTrue(clientView != null && serverView != null, "typed views of the game objects");

                NetworkNative.UsePeer(1);
                Assert.IsTrue(clientView.isMine, "allocated by the client: its own");
                Assert.AreEqual(1, clientView.owner.index, "owner");
                Assert.AreEqual(clientView, NetworkView.Find(clientView.viewID), "found by its ID");
                NetworkNative.UsePeer(0);
                Assert.IsFalse(clientView.isMine, "not the server's");
                Assert.AreEqual(1, clientView.owner.index, "the server knows the owner");
                Assert.IsTrue(serverView.isMine, "scene views are the server's");

                Native.StartLogCapture();
                serverView.group = 3;
                serverView.group = 40;
                Assert.IsTrue(Native.TakeLog().Contains("Groups must be between 0 and 31."), "group 40 refused");
                Assert.AreEqual(3, serverView.group, "the old group stays");

                serverView.RPC("Tell", RpcRecipients.Server, 5);
                Assert.AreEqual(0, server.calls, "a server's call to the server is not run");
                NetworkNative.UsePeer(1);
                server.networkView.RPC("Tell", RpcRecipients.All, 9);
                NetworkNative.Step(100);
                NetworkNative.UsePeer(0);
                Assert.AreEqual(9, server.value, "the client's call reached the server");
                Assert.AreEqual(1, server.info.sender.index, "sender");
                Assert.AreEqual(serverView, server.info.networkView, "the info names the view");
            });
        }

        [Test]
        public void RemovingBufferedCallsOfAGroupTakesTheGroupModulo32()
        {
            InSession(1, () =>
            {
                RpcReceiver inGroup0 = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(inGroup0, 0, 1);
                RpcReceiver inGroup1 = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(inGroup1, 0, 2);
                NetworkNative.UsePeer(0);
                inGroup1.networkView.group = 1;
                inGroup0.networkView.RPC("Tell", RpcRecipients.AllBuffered, 1);
                inGroup1.networkView.RPC("Tell", RpcRecipients.AllBuffered, 2);
                Assert.AreEqual(2, NetworkNative.BufferedCount(0), "buffered");
                Network.RemoveRPCs(Network.player, 33);
                Assert.AreEqual(1, NetworkNative.BufferedCount(0), "group 33 is group 1");
                Network.RemoveRPCs(inGroup1.networkView.viewID);
                Assert.AreEqual(1, NetworkNative.BufferedCount(0), "the group-1 view has none left");
                Network.RemoveGroupRPCs(32);
                Assert.AreEqual(0, NetworkNative.BufferedCount(0), "group 32 is group 0");
            });
        }

        [Test]
        public void AStreamKeptAfterItsCallRaisesNullReferenceWithAnEmptyMessage()
        {
            KeepingState script = Native.AddScriptToNewGameObject<KeepingState>();
            NetworkNative.SerializeState(script);
            BitStream kept = script.kept;
            int number = 1;
            ExpectNullReference(() => { bool reading = kept.isReading; }, "isReading", "");
            ExpectNullReference(() => kept.Serialize(ref number), "Serialize(int)", "");
            ExpectNullReference(() => { string text = "x"; kept.Serialize(ref text); }, "Serialize(string)", "");
        }

        [Test]
        public void ACharacterTravelsAsItsLowByteAndReadingKeepsTheHighByte()
        {
            CharacterState script = Native.AddScriptToNewGameObject<CharacterState>();
            script.value = (char)0x0141;
            byte[] written = NetworkNative.RunStateBody(script, false, null);
            Assert.AreEqual(1, written.Length, "one byte");
            Assert.AreEqual(0x41, (int)written[0], "the low byte");
            NetworkNative.RunStateBody(script, true, new byte[] { 0x42 });
            Assert.AreEqual(0x0142, (int)script.value, "read into the low byte");
        }

        [Test]
        public void PlayersCompareByIndexAndOneMadeFromAnAddressIsPlayerZero()
        {
            Native.StartLogCapture();
            NetworkPlayer made = new NetworkPlayer("10.0.0.1", 25000);
            Assert.IsTrue(Native.TakeLog().Length > 0, "an error is logged");
            Assert.IsTrue(made == new NetworkPlayer(0) && made.Equals(new NetworkPlayer(0)), "player 0");
            Assert.AreEqual("-1", NetworkPlayer.unassigned.ToString(), "text of the unassigned player");
            Assert.IsTrue(NetworkPlayer.unassigned != made, "unequal indexes");
            Assert.AreEqual(7, new NetworkPlayer(7).GetHashCode(), "hash is the index");
            Assert.IsFalse(made.Equals(0), "an int is no player");
        }

        [Test]
        public void ViewIDsDifferingOnlyInPrefixAreUnequal()
        {
            NetworkViewID a = new NetworkViewID { m_LevelPrefix = 1, m_ID = 5, m_Type = 1 };
            NetworkViewID b = new NetworkViewID { m_LevelPrefix = 2, m_ID = 5, m_Type = 1 };
            NetworkViewID c = new NetworkViewID { m_LevelPrefix = 1, m_ID = 5, m_Type = 1 };
            Assert.IsTrue(a != b && !a.Equals(b), "prefix differs");
            Assert.IsTrue(a.GetHashCode() != b.GetHashCode(), "hashes differ");
            Assert.IsTrue(a == c && a.Equals(c), "same fields");
            Assert.AreEqual("SceneID: 5 Level Prefix: 1", a.ToString(), "text");
            Assert.AreEqual("AllocatedID: 0", NetworkViewID.unassigned.ToString(), "unassigned");
            Assert.AreEqual(-1, NetworkViewID.unassigned.owner.index, "no owner outside a session");
        }

        [Test]
        public void MisusedCallsLogOrRaiseAsTheirKindAsks()
        {
            InSession(0, () =>
            {
                NetworkNative.UsePeer(0);
                Native.StartLogCapture();
                Network.Destroy((GameObject)null);
                Assert.AreEqual("", Native.TakeLog(), "a null game object does nothing");
                Native.StartLogCapture();
                Network.Destroy(new GameObject("Viewless"));
                Assert.IsTrue(Native.TakeLog().Contains("without a network view"), "an object without a view logs");

                Native.StartLogCapture();
                Assert.AreEqual(NetworkConnectionError.EmptyConnectTarget, Network.Connect(new string[0], 25000), "empty list");
                Assert.IsTrue(Native.TakeLog().Contains("Empty host IP list given in Connect"), "its error");
                Assert.AreEqual(NetworkConnectionError.EmptyConnectTarget, Network.Connect((string[])null, 25000), "null list");

                ExpectNullReference(() => Network.Instantiate(null, Vector3.zero, Quaternion.identity, 0), "null prefab");
                RpcReceiver gone = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(gone, 0, 3);
                NetworkView view = gone.networkView;
                Native.DestroyImmediate(view);
                ExpectNullReference(() => { int group = view.group; }, "destroyed view");
            });
        }

        [Test]
        public void AHostWithoutAGuidIsReachedByItsAddressesEvenWithNatSet()
        {
            InSession(0, () =>
            {
                NetworkNative.UsePeer(0);
                HostData host = new HostData { guid = "", useNat = true, ip = new string[0], port = 25000 };
                Native.StartLogCapture();
                Assert.AreEqual(NetworkConnectionError.EmptyConnectTarget, Network.Connect(host), "the address list is used");
                Assert.IsTrue(Native.TakeLog().Contains("Empty host IP list given in Connect"), "its error");
            });
        }

        [Test]
        public void APingToASilentAddressEndsDoneWithTimeMinusOne()
        {
            InSession(0, () =>
            {
                NetworkNative.UsePeer(0);
                // TEST-NET-1: reserved for documentation, nobody answers there.
                Ping ping = new Ping("192.0.2.1");
                Assert.AreEqual("192.0.2.1", ping.ip, "address");
                DateTime deadline = DateTime.UtcNow.AddSeconds(20);
                while (!ping.isDone && DateTime.UtcNow < deadline)
                {
                    NetworkNative.Step(10);
                    System.Threading.Thread.Sleep(10);
                }
                Assert.IsTrue(ping.isDone, "done");
                Assert.AreEqual(-1, ping.time, "no answer");
                ping.DestroyPing();
                Assert.IsFalse(ping.isDone, "a destroyed ping has no record");
            });
        }

        [Test]
        public void APingReleasedOffTheMainThreadOnlyQueuesItsReleaseForTheMainThread()
        {
            // The finalizer's thread releases a ping this way.
            NetworkNative.ReleaseQueuedPings();
            Ping ping = new Ping("192.0.2.1");
            var other = new System.Threading.Thread(() => ping.DestroyPing());
            other.Start();
            other.Join();
            Assert.AreEqual(1, NetworkNative.QueuedPingReleases(), "queued by the other thread");
            Assert.IsFalse(ping.isDone, "the handle is cleared at once");
            NetworkNative.ReleaseQueuedPings();
            Assert.AreEqual(0, NetworkNative.QueuedPingReleases(), "released on the main thread");
        }
    }
}
