// Script RPCs, the server's buffer of calls, network views' state sends and instantiation across a
// server and its clients over the in-process network.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class NetworkRPCTests
    {
        const int ToServer = 0, ToAll = 2, ToAllBuffered = 6;
        const string SceneView = "SceneID: 1 Level Prefix: 0";

        // A receiver with a view of scene ID 1 on the peer.
        static RpcReceiver ReceiverOn(int peer)
        {
            RpcReceiver receiver = Native.AddScriptToNewGameObject<RpcReceiver>();
            NetworkNative.AddView(receiver, peer, 1);
            return receiver;
        }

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

        [Test]
        public void AClientsBufferedCallGoesOnWithItsStampAndReachesALaterJoinerStampedAtJoining()
        {
            InSession(2, () =>
            {
                RpcReceiver server = ReceiverOn(0), first = ReceiverOn(1), second = ReceiverOn(2);
                NetworkNative.Step(100);
                double called = NetworkNative.Time();
                NetworkNative.RPC(first, "Tell", ToAllBuffered, new object[] { 7 });
                Assert.AreEqual(1, first.calls, "run at once by the sender");
                NetworkNative.Step(100);
                Assert.AreEqual(1, server.calls, "server");
                Assert.AreEqual(7, server.value, "value");
                Assert.AreEqual(1, Info.Sender(server.info), "sender at the server");
                Assert.AreEqual(1, second.calls, "other client");
                Assert.IsTrue(Math.Abs(Info.Stamp(second.info) - called) < 0.03, "the client's stamp: " + Info.Stamp(second.info));
                Assert.AreEqual(1, NetworkNative.BufferedCount(0), "buffered");
                Assert.AreEqual(1, NetworkNative.BufferedSender(0, 0), "buffered under the client");

                NetworkNative.Step(1000);
                double joined = NetworkNative.Time();
                int peer = NetworkNative.Join();
                RpcReceiver later = ReceiverOn(peer);
                NetworkNative.Step(200);
                Assert.AreEqual(1, later.calls, "later joiner");
                Assert.IsTrue(Info.Stamp(later.info) >= joined - 0.03 && Info.Stamp(later.info) > called + 0.9,
                              "stamped at joining: " + Info.Stamp(later.info));
                Assert.AreEqual(1, first.calls, "the sender is not called again");
            });
        }

        [Test]
        public void RemovingBufferedCallsTakesEveryMatchAndAClientOnlyItsOwn()
        {
            InSession(1, () =>
            {
                RpcReceiver server = ReceiverOn(0), client = ReceiverOn(1);
                NetworkNative.RPC(server, "Tell", ToAllBuffered, new object[] { 1 });
                NetworkNative.RPC(client, "Tell", ToAllBuffered, new object[] { 2 });
                NetworkNative.Step(100);
                Assert.AreEqual(2, NetworkNative.BufferedCount(0), "buffered");
                NetworkNative.RemoveRPCs(0, -1, 0, 0);
                Assert.AreEqual(2, NetworkNative.BufferedCount(0), "group bits 0 remove nothing");

                Native.StartLogCapture();
                NetworkNative.RemoveRPCs(1, 0, 0, -1);
                NetworkNative.Step(100);
                Assert.AreEqual(2, NetworkNative.BufferedCount(0), "a client naming the server's calls");
                Assert.IsTrue(Native.TakeLog().Contains("a client may only remove its own calls"), "refusal logged");
                NetworkNative.RemoveRPCs(1, -1, 0, -1);
                NetworkNative.Step(100);
                Assert.AreEqual(1, NetworkNative.BufferedCount(0), "-1 from a client is its own ID");
                Assert.AreEqual(0, NetworkNative.BufferedSender(0, 0), "the server's call stays");

                NetworkNative.RemoveRPCs(0, -1, 0, -1);
                Assert.AreEqual(0, NetworkNative.BufferedCount(0), "every match");
            });
        }

        [Test]
        public void ArgumentsAreCheckedAgainstTheDeclarationAndEveryDeclaringScriptRuns()
        {
            InSession(1, () =>
            {
                RpcReceiver server = ReceiverOn(0), client = ReceiverOn(1);
                RpcSecondReceiver second = Native.AddScriptTo<RpcSecondReceiver>(server);
                double called = NetworkNative.Time();
                NetworkNative.RPC(client, "Tell", ToServer, new object[] { 5 });
                NetworkNative.Step(100);
                Assert.AreEqual(1, server.calls, "first script");
                Assert.AreEqual(1, second.calls, "second script");
                Assert.AreEqual(5, second.value, "second script reads from the start of the arguments");
                Assert.AreEqual(1, Info.Sender(server.info), "sender");
                Assert.IsTrue(Math.Abs(Info.Stamp(server.info) - called) < 0.03, "stamp in seconds: " + Info.Stamp(server.info));
                Assert.AreEqual(0, client.calls, "a call to the server is not run by the sender");

                string[][] refused = {
                    new[] { "Tell", "Sending RPC 'Tell' failed because the number of supplied parameters doesn't match the rpc declaration. Expected 2 but got 3 parameters." },
                    new[] { "Say", "Sending RPC 'Say' failed because the number of supplied parameters doesn't match the rpc declaration. Expected 1 but got 2 parameters." },
                    new[] { "TakeDouble", "Sending RPC failed because 'TakeDouble' parameter 0 (System.Double) is not supported." },
                    new[] { "NotCallable", "RPC call failed because the function 'NotCallable' in 'RpcReceiver' does not have the RPC attribute." },
                    new[] { "Missing", "RPC call failed because the function 'Missing' does not exist in the any script attached to'RpcReceiver'" },
                };
                object[][] arguments = {
                    new object[] { 1, 2, 3 }, new object[] { "a", "b" }, new object[] { 1.5 }, new object[] { 1 }, null,
                };
                for (int i = 0; i < refused.Length; i++)
                {
                    Native.StartLogCapture();
                    NetworkNative.RPC(client, refused[i][0], ToServer, arguments[i]);
                    string log = Native.TakeLog();
                    Assert.IsTrue(log.Contains(refused[i][1]), refused[i][0] + " logged: " + log);
                }
                Native.StartLogCapture();
                NetworkNative.RPC(client, "Tell", ToServer, new object[] { 1.5f });
                Assert.IsTrue(Native.TakeLog().Contains("Sending RPC failed because 'Tell' parameter 0 didn't match the RPC declaration. Expected 'System.Int32' but got 'System.Single'"), "kind mismatch");
                NetworkNative.Step(100);
                Assert.AreEqual(1, server.calls, "nothing refused arrived");
                Assert.AreEqual(0, server.textCalls, "nothing refused arrived");
            });
        }

        [Test]
        public void LongStringsAreCutTo4095BytesWithAnError()
        {
            InSession(1, () =>
            {
                RpcReceiver server = ReceiverOn(0), client = ReceiverOn(1);
                Native.StartLogCapture();
                NetworkNative.RPC(client, "Say", ToServer, new object[] { new string('a', 4095) });
                NetworkNative.Step(100);
                Assert.AreEqual(4095, server.text.Length, "whole");
                Assert.IsFalse(Native.TakeLog().Contains("Strings sent via RPC"), "no error for 4095 bytes");
                Native.StartLogCapture();
                NetworkNative.RPC(client, "Say", ToServer, new object[] { new string('b', 4096) });
                Assert.IsTrue(Native.TakeLog().Contains("Strings sent via RPC calls may not be larger than 4096 UTF8 characters"), "error");
                NetworkNative.Step(100);
                Assert.AreEqual(2, server.textCalls, "still sent");
                Assert.AreEqual(new string('b', 4095), server.text, "cut");
            });
        }

        [Test]
        public void CallsToAllRunAtTheSenderAndUnknownViewsAreDropped()
        {
            InSession(1, () =>
            {
                RpcReceiver server = ReceiverOn(0), client = ReceiverOn(1);
                NetworkNative.RPC(server, "Tell", ToAll, new object[] { 3 });
                Assert.AreEqual(1, server.calls, "run at once by the server");
                NetworkNative.Step(100);
                Assert.AreEqual(1, client.calls, "client");
                Assert.AreEqual(0, Info.Sender(client.info), "from the server");

                RpcReceiver stray = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(stray, 1, 9);
                Native.StartLogCapture();
                NetworkNative.RPC(stray, "Tell", ToServer, new object[] { 4 });
                NetworkNative.Step(100);
                Assert.IsTrue(Native.TakeLog().Contains("Could't invoke RPC function 'Tell' because the networkView 'SceneID: 9 Level Prefix: 0' doesn't exist"), "dropped with the error");
                Assert.AreEqual(1, server.calls, "no other view got it");
            });
        }

        [Test]
        public void StateSendsAndViewFieldsFollowTheirRules()
        {
            InSession(1, () =>
            {
                RpcReceiver server = ReceiverOn(0), client = ReceiverOn(1);
                NetworkNative.Step(300);
                NetworkNative.SetDebugLevel(0, 2);
                Native.StartLogCapture();
                NetworkNative.Step(300);
                string log = Native.TakeLog();
                Assert.IsFalse(log.Contains("Sending generic state update,"), "an unchanged state sends no update: " + log);
                int peer = NetworkNative.Join();
                ReceiverOn(peer);
                Native.StartLogCapture();
                NetworkNative.Step(300);
                log = Native.TakeLog();
                Assert.IsTrue(log.Contains("Sending generic initial state update"), "the new player's initial state");
                Assert.IsFalse(log.Contains("Sending generic state update,"), "still no update");
                NetworkNative.SetDebugLevel(0, 0);

                RpcReceiver fresh = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(fresh, 1, 1);
                Native.StartLogCapture();
                NetworkNative.ReceiveState(fresh, 127);
                Assert.IsTrue(Native.TakeLog().Contains("Received state update for view ID " + SceneView + " but no initial state has ever been sent. Ignoring message.\n"), "update before initial");

                Native.StartLogCapture();
                NetworkNative.SetGroup(server, 32);
                Assert.IsTrue(Native.TakeLog().Contains("Groups must be between 0 and 31."), "group 32");
                Assert.AreEqual(0, NetworkNative.GetGroup(server), "group kept");

                NetworkNative.ObserveView(server, true);
                int another = NetworkNative.Join();
                ReceiverOn(another);
                NetworkNative.Step(100);
                Native.StartLogCapture();
                NetworkNative.SendState(server);
                Assert.IsTrue(Native.TakeLog().Contains("Network View synchronization of  RpcReceiver (TalmarEngine.NetworkView) is not supported. Pack the state manually from a script."), "a view observing a view");
                NetworkNative.ObserveView(server, false);

                RpcReceiver prefab = Native.AddScriptToNewGameObject<RpcReceiver>();
                NetworkNative.AddView(prefab, 0, 5);
                NetworkNative.MakePrefab(prefab);
                Assert.AreEqual(0, NetworkNative.ViewNumber(prefab), "a prefab's view reads unassigned");
            });
        }

        // A prefab whose root and each of `children` children carry a view.
        static PrefabRoot Prefab(int peer, int children)
        {
            PrefabRoot root = Native.AddScriptToNewGameObject<PrefabRoot>();
            NetworkNative.AddView(root, peer, 0);
            for (int i = 0; i < children; i++)
            {
                RpcSecondReceiver child = Native.AddScriptToNewGameObject<RpcSecondReceiver>();
                NetworkNative.AddView(child, peer, 0);
                Native.SetParent(child, root);
            }
            NetworkNative.MakePrefab(root);
            NetworkNative.RegisterPrefab(peer, 77, root);
            return root;
        }

        [Test]
        public void AnInstantiateTakesOneIDPerViewAndAReceiverCountsItsOwnViews()
        {
            InSession(1, () =>
            {
                PrefabRoot three = Prefab(0, 2);
                Prefab(1, 1);
                Native.StartLogCapture();
                int clone = NetworkNative.Instantiate(0, three);
                Assert.IsTrue(clone != 0, "instantiated");
                int[] numbers = NetworkNative.ViewNumbersOf(clone);
                Assert.AreEqual(3, numbers.Length, "views");
                Assert.IsTrue(numbers[0] != 0 && numbers[1] == numbers[0] + 1 && numbers[2] == numbers[0] + 2, "three IDs in walk order");
                NetworkNative.Step(100);
                Assert.IsTrue(Native.TakeLog().Contains("Network.Instantiate received non-matching number of view id's as contained in prefab"), "the receiver's count");
                Assert.AreEqual(2, NetworkNative.CountClones("PrefabRoot"), "a scene copy on each peer");
                Assert.AreEqual(1, NetworkNative.BufferedCount(0), "buffered for later players");
            });
        }
    }
}
