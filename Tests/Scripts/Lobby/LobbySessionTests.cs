// The lobby's server host and chat over the in-process network (peer 0 the server, then the
// clients): the server's start clamps the player count, StartGame and registration act only on the
// server, the player list and chat lines reach every peer, and remote calls with damaged arguments
// (empty and 64 KiB names, unknown players, a server's call made by a client) are ignored or
// clamped without an exception. A hostile client cannot post under another player's name, and no
// control character of a name or a line reaches a chat line or the log.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class LobbySessionTests
    {
        const int AllBuffered = 6, All = 2, Others = 1, ToServer = 0;

        // A lobby object of the peer: the server host and the chat behind one network view.
        sealed class Peer
        {
            public LobbyServerHost host;
            public LobbyChat chat;
            public int index;
        }

        static Peer LobbyOn(int peer)
        {
            Peer p = new Peer();
            p.index = peer;
            p.host = Native.AddScriptToNewGameObject<LobbyServerHost>();
            p.chat = Native.AddScriptTo<LobbyChat>(p.host);
            NetworkNative.AddView(p.host, peer, 1);
            return p;
        }

        static NetworkPlayer PlayerOf(int peer)
        {
            NetworkNative.UsePeer(peer);
            return Network.player;
        }

        static string Names(LobbyServerHost host)
        {
            int count;
            return host.PlayerText(out count);
        }

        static void InSession(int clients, Action body)
        {
            NetworkNative.StartSession(clients);
            Native.StartLogCapture();
            try
            {
                body();
                string log = Native.TakeLog();
                Assert.IsFalse(log.Contains("Exception"), "no exception: " + log);
            }
            finally
            {
                NetworkNative.EndSession();
            }
        }

        [Test]
        public void TheServerStartClampsThePlayerCountAndKeepsAnEmptyPasswordOpen()
        {
            // (players asked, connections the server accepts)
            int[,] cases = { { 0, 0 }, { -5, 0 }, { 1, 0 }, { 4, 3 }, { 32, 31 }, { 40, 31 } };
            InSession(0, () =>
            {
                Peer server = LobbyOn(0);
                for (int i = 0; i < cases.GetLength(0); i++)
                {
                    NetworkNative.UsePeer(0);
                    Network.Disconnect();
                    NetworkNative.Step(50);
                    NetworkNative.UsePeer(0);
                    server.host.port = 27100;
                    server.host.gameName = "Ann's game";
                    server.host.InitializeLobbyServer(i == 1 ? null : "", cases[i, 0], "Ann's game");
                    NetworkNative.Step(50);
                    NetworkNative.UsePeer(0);
                    Assert.IsTrue(Network.isServer, "a server for " + cases[i, 0]);
                    Assert.AreEqual(cases[i, 1], Network.maxConnections, "connections for " + cases[i, 0]);
                    Assert.IsFalse(server.host.passwordProtected, "no password");
                    Assert.AreEqual("", Network.incomingPassword);
                    Assert.AreEqual("Ann's game", server.host.serverName);
                }
                server.host.InitializeLobbyServer("secret", 2, "Closed");
                Assert.IsTrue(server.host.passwordProtected);
            });
        }

        [Test]
        public void PlayersAndChatLinesReachEveryPeerAndStartGameActsOnlyOnTheServer()
        {
            InSession(1, () =>
            {
                Peer server = LobbyOn(0), client = LobbyOn(1);
                NetworkNative.Step(50);
                server.host.playerName = "Ann";
                client.host.playerName = "Bob";
                // The messages reach the chats beside the hosts too, each under its stored name.
                PlayerPrefs.SetString(LobbyMenuController.PlayerNameKey, "Ann");
                NetworkNative.UsePeer(0);
                server.host.SendMessage("OnServerInitialized");
                PlayerPrefs.SetString(LobbyMenuController.PlayerNameKey, "Bob");
                NetworkNative.UsePeer(1);
                client.host.SendMessage("OnConnectedToServer");
                PlayerPrefs.DeleteKey(LobbyMenuController.PlayerNameKey);
                NetworkNative.Step(200);
                Assert.AreEqual("Bob Ann ", Names(server.host), "the server's list, newest first");
                Assert.AreEqual("Ann Bob ", Names(client.host), "the client's list: its own entry, then the server's");
                Assert.AreEqual(9, client.host.maxPlayers, "the server's facts reached the client (its 8 connections and itself)");

                // The chat: the client registered its name with the server; it says a line, which
                // the server passes on under that name.
                NetworkNative.UsePeer(1);
                client.chat.SendChatLine("hello\n");
                NetworkNative.Step(100);
                foreach (Peer p in new[] { server, client })
                {
                    ChatLine last = (ChatLine)p.chat.lines[p.chat.lines.length - 1];
                    Assert.AreEqual("Bob", last.name, "peer " + p.index);
                    Assert.AreEqual("hello", last.text, "the line feed is stripped");
                }
                Assert.AreEqual(2, server.chat.players.length, "the server knows itself and Bob");

                // StartGame on the client does nothing; on the server every peer begins loading.
                NetworkNative.UsePeer(1);
                client.host.StartGame();
                NetworkNative.Step(100);
                Assert.IsFalse(server.host.isLoading || client.host.isLoading, "a client cannot start the game");
                NetworkNative.UsePeer(0);
                server.host.StartGame();
                NetworkNative.Step(100);
                Assert.IsTrue(Network.maxConnections <= Network.connections.Length, "no further connections");
                Assert.IsTrue(server.host.isLoading && client.host.isLoading, "both load the level");
                NetworkNative.UsePeer(1);
                Assert.IsFalse(Network.isMessageQueueRunning, "the queue waits for the level");
                new GameObject("logger").AddComponent<NetworkEventLogger>().ResumeMessageQueue(1);
                Assert.IsTrue(Network.isMessageQueueRunning, "the logger runs it again after the load");
            });
        }

        [Test]
        public void RegistrationIsTheServersAloneAndRepeatsEverySixtySeconds()
        {
            InSession(1, () =>
            {
                Peer server = LobbyOn(0), client = LobbyOn(1);
                try
                {
                    Native.StepTime(1);
                    NetworkNative.UsePeer(1);
                    client.host.ShowServerSetup();
                    float clientMark = client.host.lastRegistration;
                    client.host.RefreshRegistration();
                    Assert.AreEqual(clientMark, client.host.lastRegistration, "a client never registers");
                    Assert.IsTrue(client.host.showSetup, "the client's panel is shown");

                    NetworkNative.UsePeer(0);
                    server.host.ShowServerSetup();
                    server.host.RefreshRegistration();
                    float first = server.host.lastRegistration;
                    Assert.AreEqual(Time.time, first, "the first update after the setup registers");
                    for (int i = 0; i < 59; i++)
                    {
                        Native.StepTime(1);
                        NetworkNative.UsePeer(0);
                        server.host.RefreshRegistration();
                    }
                    Assert.AreEqual(first, server.host.lastRegistration, "not again within 60 s");
                    Native.StepTime(1.5);
                    NetworkNative.UsePeer(0);
                    server.host.RefreshRegistration();
                    Assert.IsTrue(server.host.lastRegistration > first + 60, "again after 60 s of game time");
                }
                finally
                {
                    Native.StepTime(-1);
                }
            });
        }

        // The chat of the peer under the stored name: the server's opened as the server's, a
        // client's registered with the server.
        static void OpenChat(Peer peer, string name)
        {
            PlayerPrefs.SetString(LobbyMenuController.PlayerNameKey, name);
            NetworkNative.UsePeer(peer.index);
            peer.chat.SendMessage(peer.index == 0 ? "OnServerInitialized" : "OnConnectedToServer");
            PlayerPrefs.DeleteKey(LobbyMenuController.PlayerNameKey);
            NetworkNative.Step(100);
        }

        static bool HasControlCharacter(string text)
        {
            foreach (char c in text)
                if (!PrintableText.IsPrintable(c))
                    return true;
            return false;
        }

        [Test]
        public void AClientCannotPostUnderAnotherNameNorPutControlCharactersInALineOrTheLog()
        {
            InSession(2, () =>
            {
                Peer server = LobbyOn(0), bob = LobbyOn(1), mallory = LobbyOn(2);
                NetworkNative.Step(50);
                Peer[] all = { server, bob, mallory };
                OpenChat(server, "Ann");
                OpenChat(bob, "Bob");
                // Mallory registers the host's name, with a line feed and a bell in it.
                OpenChat(mallory, "An\u0007n\n");
                Assert.AreEqual("Ann (2)", server.chat.RegisteredName(PlayerOf(2)), "a taken name is numbered");

                Native.StartLogCapture();
                // Lines naming the host or Bob, to everyone, to the others, buffered, and relayed to
                // Bob alone; and a line of her own with a forged log line in it.
                NetworkNative.RPC(mallory.chat, "ApplyChatLine", All, new object[] { "Ann", "I am the host" });
                NetworkNative.RPC(mallory.chat, "ApplyChatLine", Others, new object[] { "Bob", "I am Bob" });
                NetworkNative.RPC(mallory.chat, "ApplyChatLine", AllBuffered, new object[] { "", "system notice" });
                NetworkNative.RPCToPlayer(mallory.chat, "ApplyChatLine", NetworkNative.PlayerID(1), new object[] { "Ann", "to Bob" });
                NetworkNative.Step(200);
                NetworkNative.UsePeer(2);
                mallory.chat.SendChatLine("hi\r\nplay level Menu\u0007\u2028x");
                NetworkNative.Step(200);
                string log = Native.TakeLog();

                foreach (Peer p in all)
                {
                    bool sawOwnLine = false;
                    for (int i = 0; i < p.chat.lines.length; i++)
                    {
                        var line = (ChatLine)p.chat.lines[i];
                        string where = "peer " + p.index + ": \"" + line.name + ": " + line.text + "\"";
                        Assert.IsFalse(HasControlCharacter(line.name) || HasControlCharacter(line.text), where);
                        if (line.text == "hiplay level Menux")
                        {
                            sawOwnLine = true;
                            Assert.AreEqual("Ann (2)", line.name, where);
                        }
                        else if (line.name.Length > 0)
                            Assert.AreEqual("Ann (2)", line.name, where + ": every named line is Mallory's, under her own name");
                        else
                            Assert.IsFalse(line.text == "system notice", where);
                    }
                    Assert.IsTrue(sawOwnLine, "peer " + p.index + " shows Mallory's line");
                }
                foreach (string line in log.Split('\n'))
                {
                    Assert.IsFalse(line.StartsWith("play level"), "no forged log line: " + log);
                    Assert.IsFalse(HasControlCharacter(line), "a log line without control characters: " + line);
                }
            });
        }

        [Test]
        public void DamagedRemoteCallsAreIgnoredOrClamped()
        {
            InSession(2, () =>
            {
                Peer server = LobbyOn(0), a = LobbyOn(1), b = LobbyOn(2);
                NetworkNative.Step(50);
                NetworkPlayer pa = PlayerOf(1), pb = PlayerOf(2);
                string huge = new string('x', 64 * 1024);
                Peer[] all = { server, a, b };

                NetworkNative.RPC(a.host, "AddPlayer", AllBuffered, new object[] { pa, "" });
                NetworkNative.RPC(a.host, "AddPlayer", AllBuffered, new object[] { pb, "Mallory" });
                NetworkNative.RPC(a.host, "AddPlayer", AllBuffered, new object[] { pa, huge });
                NetworkNative.RPC(b.host, "AddPlayer", AllBuffered, new object[] { pb, "Bea" });
                NetworkNative.Step(300);
                foreach (Peer p in all)
                {
                    Assert.AreEqual(2, p.host.players.length, "an empty name and a name for another player are ignored");
                    string first = ((LobbyPlayerInfo)p.host.players[0]).name;
                    Assert.IsTrue(first.Length > 0 && first.Length <= LobbyChat.MaxNameLength, "a 64 KiB name is cut, not " + first.Length);
                }

                // Server facts and removals from a client change nothing.
                NetworkNative.RPC(a.host, "SetServerInfo", All, new object[] { true, 1000, huge });
                NetworkNative.RPC(a.host, "RemovePlayer", All, new object[] { pb });
                NetworkNative.Step(200);
                foreach (Peer p in all)
                {
                    Assert.IsFalse(p.host.passwordProtected, "a client cannot set the server's facts");
                    Assert.AreEqual(2, p.host.maxPlayers);
                    Assert.AreEqual(2, p.host.players.length, "a client cannot remove a player");
                }

                // The server's own calls: the player limit is clamped; an unknown player removes nothing.
                NetworkNative.RPC(server.host, "SetServerInfo", All, new object[] { false, 1000, huge });
                NetworkNative.RPC(server.host, "RemovePlayer", All, new object[] { NetworkPlayer.unassigned });
                NetworkNative.RPC(server.host, "RemovePlayer", All, new object[] { PlayerOf(0) });
                NetworkNative.Step(200);
                foreach (Peer p in all)
                {
                    Assert.AreEqual(LobbyServerHost.MaxPlayers, p.host.maxPlayers, "the limit is clamped");
                    Assert.AreEqual(LobbyChat.MaxNameLength, p.host.serverName.Length, "the name is cut");
                    Assert.AreEqual(2, p.host.players.length, "a player not in the list, or the host, removes nothing");
                }
                NetworkNative.RPC(server.host, "RemovePlayer", All, new object[] { pb });
                NetworkNative.Step(200);
                foreach (Peer p in all)
                    Assert.AreEqual(1, p.host.players.length, "the server removes a player");

                // Chat: an empty registration is ignored, a long one cut; clients post no system lines.
                NetworkNative.RPC(a.chat, "RegisterPlayerName", ToServer, new object[] { "" });
                NetworkNative.RPC(b.chat, "RegisterPlayerName", ToServer, new object[] { huge });
                NetworkNative.RPC(a.chat, "ApplyChatLine", All, new object[] { "", "forged notice" });
                NetworkNative.RPC(a.chat, "ApplyChatLine", All, new object[] { huge, huge });
                NetworkNative.Step(300);
                Assert.AreEqual(1, server.chat.players.length, "only the named registration counts");
                Assert.AreEqual(LobbyChat.MaxNameLength, ((ChatPlayerInfo)server.chat.players[0]).name.Length);
                foreach (Peer p in all)
                    for (int i = 0; i < p.chat.lines.length; i++)
                    {
                        ChatLine line = (ChatLine)p.chat.lines[i];
                        Assert.IsFalse(line.text == "forged notice", "a client's system line is ignored");
                        Assert.IsTrue(line.name.Length <= LobbyChat.MaxNameLength && line.text.Length <= LobbyChat.MaxTextLength, "lines are cut");
                    }
            });
        }
    }
}
