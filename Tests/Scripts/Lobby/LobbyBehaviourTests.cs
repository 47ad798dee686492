// The lobby's behaviours without a network: quick join's choice of hosts and its timing, the host
// list's refresh limit, the port field, the chat's line list and send key, the menu's commands,
// the connection tester's status table and the offer-wall start.
using System;
using TalmarEngine;

namespace TalmarTests
{
    // A tester whose engine tests answer what the test says, counting the passes.
    public class ScriptedNatTester : NatTester
    {
        public ConnectionTesterStatus answer = ConnectionTesterStatus.Undetermined;
        public ConnectionTesterStatus natAnswer = ConnectionTesterStatus.PublicIPPortBlocked;
        public int queries;

        protected override ConnectionTesterStatus QueryConnection()
        {
            queries++;
            return answer;
        }

        protected override ConnectionTesterStatus QueryNat()
        {
            return natAnswer;
        }
    }

    public class LobbyBehaviourTests
    {
        static HostData Host(string name, int players, int limit, bool password, bool nat, int port, params string[] ips)
        {
            HostData host = new HostData();
            host.gameName = name;
            host.connectedPlayers = players;
            host.playerLimit = limit;
            host.passwordProtected = password;
            host.useNat = nat;
            host.port = port;
            host.ip = ips;
            return host;
        }

        static string[] Addresses(int count)
        {
            string[] ips = new string[count];
            for (int i = 0; i < count; i++)
                ips[i] = "10.0.0." + i;
            return ips;
        }

        // The browser beside a server host on a client of a session (so that hosting a game only
        // shows the panel, and a connection attempt goes nowhere), with game time stepped by the test.
        static void WithBrowser(Action<LobbyHostBrowser, LobbyServerHost> body)
        {
            NetworkNative.StartSession(1);
            try
            {
                LobbyServerHost host = Native.AddScriptToNewGameObject<LobbyServerHost>();
                LobbyHostBrowser browser = Native.AddScriptTo<LobbyHostBrowser>(host);
                Native.StepTime(1);
                NetworkNative.UsePeer(1);
                browser.ShowBrowser(true);
                body(browser, host);
            }
            finally
            {
                Native.StepTime(-1);
                NetworkNative.EndSession();
                NatTester.natHostsUnreachable = false;
            }
        }

        [Test]
        public void QuickJoinHostsAGameFiveSecondsAfterAnEmptyList()
        {
            WithBrowser((browser, host) =>
            {
                string waiting = browser.QuickJoinPass(new HostData[0]);
                Assert.AreEqual(LobbyHostBrowser.WaitingText + "5", waiting);
                Native.StepTime(4.9);
                NetworkNative.UsePeer(1);
                Assert.IsTrue(browser.QuickJoinPass(new HostData[0]) != null, "still waiting at 4.9 s");
                Assert.IsFalse(host.showSetup);
                Native.StepTime(0.2);
                NetworkNative.UsePeer(1);
                Assert.IsNull(browser.QuickJoinPass(new HostData[0]));
                Assert.IsFalse(browser.visible, "the browser closes");
                Assert.IsTrue(host.showSetup, "and this player hosts a game");
            });
        }

        [Test]
        public void QuickJoinSkipsFullPasswordDamagedAndUnreachableHosts()
        {
            WithBrowser((browser, host) =>
            {
                NatTester.natHostsUnreachable = true;
                HostData[] hosts =
                {
                    Host("Full", 2, 2, false, false, 27101, "10.0.0.1"),
                    Host("Locked", 0, 4, true, false, 27102, "10.0.0.2"),
                    Host("", 0, 4, false, false, 27103, "10.0.0.3"),
                    Host("No port", 0, 4, false, false, 0, "10.0.0.4"),
                    Host("Crowd", 0, 4, false, false, 27105, Addresses(100)),
                    Host("No address", 0, 4, false, false, 27106),
                    Host("Behind NAT", 0, 4, false, true, 27107, "10.0.0.7"),
                    Host("Open", 1, 4, false, false, 27108, "10.0.0.8"),
                };
                browser.QuickJoinPass(hosts);
                Assert.IsTrue(browser.quickJoinConnecting, "an attempt runs");
                Assert.AreEqual(0, browser.hostIndex, "the first eligible host");
                Assert.AreEqual("10.0.0.8", browser.connectIPs[0]);
                Assert.AreEqual(27108, browser.connectPort[0]);
                Assert.IsTrue(LobbyHostBrowser.IsEligible(hosts[6]) == false, "a NAT host is unreachable here");
                NatTester.natHostsUnreachable = false;
                Assert.IsTrue(LobbyHostBrowser.IsEligible(hosts[6]), "and reachable once the flag is clear");
            });
        }

        // A host list is outside data: a host's name and addresses reach the log (and the list's
        // labels) without the line breaks and escapes that would forge a line of their own.
        [Test]
        public void AHostsNameAndAddressesReachTheLogWithoutControlCharacters()
        {
            WithBrowser((browser, host) =>
            {
                HostData[] hosts = { Host("Evil\nplay level Menu\u001b[0m", 0, 4, false, false, 27109, "10.0.0.9\r\nplay level Arena") };
                Native.StartLogCapture();
                browser.QuickJoinPass(hosts);
                string log = Native.TakeLog();
                Assert.Contains(LobbyHostBrowser.HostLogText + "Evilplay level Menu[0m" + LobbyHostBrowser.HostAddressText +
                                "10.0.0.9play level Arena:27109", log);
                foreach (string line in log.Split('\n'))
                {
                    Assert.IsFalse(line.StartsWith("play level"), "no forged line: " + log);
                    foreach (char c in line)
                        Assert.IsTrue(PrintableText.IsPrintable(c), "no control character in \"" + line + "\"");
                }
            });
        }

        [Test]
        public void AnUnansweredAttemptMovesOnAndANatAttemptIsRetriedDirectly()
        {
            WithBrowser((browser, host) =>
            {
                HostData[] hosts = { Host("Nat", 0, 4, false, true, 27201, "10.0.1.1"), Host("Plain", 0, 4, false, false, 27202, "10.0.1.2") };
                browser.QuickJoinPass(hosts);
                Assert.IsTrue(browser.hostUsesNat);
                Native.StepTime(0.5);
                NetworkNative.UsePeer(1);
                browser.QuickJoinPass(hosts);
                Assert.IsTrue(browser.hostUsesNat, "0.5 s is not yet too long");
                Native.StepTime(0.3);
                NetworkNative.UsePeer(1);
                browser.QuickJoinPass(hosts);
                Assert.IsFalse(browser.hostUsesNat, "after 0.75 s the NAT host is tried directly");
                Assert.IsTrue(browser.quickJoinConnecting, "the same host");
                Assert.AreEqual(LobbyHostBrowser.DefaultPort, browser.connectPort[0], "on the default port");
                Native.StepTime(0.8);
                NetworkNative.UsePeer(1);
                browser.QuickJoinPass(hosts);
                Assert.IsFalse(browser.quickJoinConnecting, "the direct retry went unanswered too");
                Assert.AreEqual(1, browser.hostIndex);
                browser.QuickJoinPass(hosts);
                Assert.AreEqual("10.0.1.2", browser.connectIPs[0], "the next host");
            });
        }

        [Test]
        public void RefreshPressedTwiceWithinFiveSecondsSendsOneRequest()
        {
            WithBrowser((browser, host) =>
            {
                Native.StepTime(10);
                NetworkNative.UsePeer(1);
                Assert.IsTrue(browser.RefreshHostList(true), "the first press asks");
                Assert.IsFalse(browser.RefreshHostList(true), "the second within 5 s does not");
                Assert.IsFalse(browser.RefreshHostList(false), "nor does the automatic refresh");
                Native.StepTime(5.5);
                NetworkNative.UsePeer(1);
                Assert.IsTrue(browser.RefreshHostList(true), "a press after 5 s asks again");
                Native.StepTime(30);
                NetworkNative.UsePeer(1);
                Assert.IsFalse(browser.RefreshHostList(false), "the automatic refresh waits 60 s");
                Native.StepTime(31);
                NetworkNative.UsePeer(1);
                Assert.IsTrue(browser.RefreshHostList(false));
            });
        }

        [Test]
        public void ThePortFieldKeepsItsValueUnlessTheTextIsAWholeNumber()
        {
            object[,] cases = { { "27000", 27000 }, { "", 45671 }, { "12ab", 45671 }, { "99999999999", 45671 }, { " 80", 80 }, { "-3", -3 } };
            for (int i = 0; i < cases.GetLength(0); i++)
                Assert.AreEqual((int)cases[i, 1], LobbyHostBrowser.ParsePort((string)cases[i, 0], 45671), "'" + cases[i, 0] + "'");
        }

        [Test]
        public void TheChatKeepsFourLinesAndSendsOnlyATypedLineOnLineFeed()
        {
            LobbyChat chat = Native.AddScriptToNewGameObject<LobbyChat>();
            for (int i = 1; i <= 5; i++)
                chat.AppendLine("Ann", "line " + i);
            Assert.AreEqual(4, chat.lines.length, "at most four lines");
            Assert.AreEqual("line 2", ((ChatLine)chat.lines[0]).text, "the fifth pushed out the oldest");

            Event key = Event.FromKeyDescription("");
            key.storedType = 4;
            key.typedChar = '\n';
            chat.inputText = "";
            Assert.IsFalse(chat.WantsToSend(key), "an empty input sends nothing");
            chat.inputText = "hi";
            Assert.IsTrue(chat.WantsToSend(key), "a typed line goes on line feed");
            key.typedChar = 'a';
            Assert.IsFalse(chat.WantsToSend(key), "another character");
            key.typedChar = '\n';
            key.storedType = 0;
            Assert.IsFalse(chat.WantsToSend(key), "another event");
            Assert.IsFalse(chat.WantsToSend(null));

            // Without peers a system line is shown here only (the object has no network view to send with).
            chat.AddSystemMessage("Ann joined");
            Assert.AreEqual("Ann joined", ((ChatLine)chat.lines[3]).text);
            Assert.AreEqual("", ((ChatLine)chat.lines[3]).name);
        }

        [Test]
        public void WithoutAStoredNameTheChatNamesAGuest()
        {
            PlayerPrefs.DeleteKey(LobbyMenuController.PlayerNameKey);
            LobbyChat chat = Native.AddScriptToNewGameObject<LobbyChat>();
            for (int i = 0; i < 50; i++)
            {
                chat.ShowChat();
                Assert.IsTrue(chat.playerName.StartsWith(LobbyChat.GuestName), chat.playerName);
                int number = int.Parse(chat.playerName.Substring(LobbyChat.GuestName.Length));
                Assert.IsTrue(number >= 1 && number <= 998, chat.playerName);
            }
            PlayerPrefs.SetString(LobbyMenuController.PlayerNameKey, "Ann");
            chat.ShowChat();
            Assert.AreEqual("Ann", chat.playerName);
            PlayerPrefs.DeleteKey(LobbyMenuController.PlayerNameKey);
        }

        [Test]
        public void MenuCommandsWaitForTheNameAndAnUnknownOneIsAnError()
        {
            PlayerPrefs.SetString(LobbyMenuController.PlayerNameKey, "Ann");
            try
            {
                LobbyMenuController menu = Native.AddScriptToNewGameObject<LobbyMenuController>();
                LobbyMainMenu mainMenu = Native.AddScriptTo<LobbyMainMenu>(menu);
                menu.RegisterInstance();
                Assert.AreEqual(menu, LobbyMenuController.instance);
                Assert.AreEqual("Ann", menu.playerName, "the stored name is offered");
                Assert.IsTrue(menu.askingName, "and the form is still shown");
                menu.OnMenuCommand(LobbyMenuController.MainMenuCommand);
                Assert.IsFalse(mainMenu.visible, "commands wait for the name");

                menu.playerName = "";
                menu.AcceptName();
                Assert.IsTrue(menu.askingName, "an empty name is not accepted");
                menu.playerName = "Bea";
                menu.AcceptName();
                Assert.IsFalse(menu.askingName);
                Assert.AreEqual("Bea", PlayerPrefs.GetString(LobbyMenuController.PlayerNameKey));
                Assert.IsTrue(mainMenu.visible, "accepting opens the main menu");

                Native.StartLogCapture();
                menu.OnMenuCommand("dance");
                Assert.Contains("Unknown lobby menu command: dance", Native.TakeLog());
            }
            finally
            {
                PlayerPrefs.DeleteKey(LobbyMenuController.PlayerNameKey);
            }
        }

        [Test]
        public void TheTesterReadsEveryEngineStatus()
        {
            // (engine status, the tester's status, final, the flag raised)
            object[,] cases =
            {
                { ConnectionTesterStatus.Error, -2, true, false },
                { ConnectionTesterStatus.Undetermined, -1, false, false },
                { ConnectionTesterStatus.PublicIPIsConnectable, 2, true, false },
                { ConnectionTesterStatus.PublicIPNoServerStarted, 4, false, false },
                { ConnectionTesterStatus.LimitedNATPunchthroughPortRestricted, 1, true, false },
                { ConnectionTesterStatus.LimitedNATPunchthroughSymmetric, 0, true, true },
                { ConnectionTesterStatus.NATpunchthroughFullCone, 1, true, false },
                { ConnectionTesterStatus.NATpunchthroughAddressRestrictedCone, 1, true, false },
            };
            try
            {
                for (int i = 0; i < cases.GetLength(0); i++)
                {
                    NatTester.natHostsUnreachable = false;
                    NatTester tester = Native.AddScriptToNewGameObject<NatTester>();
                    tester.testStatus = NatTester.ReadStatus((ConnectionTesterStatus)cases[i, 0]);
                    Assert.AreEqual((int)cases[i, 1], tester.testStatus, cases[i, 0].ToString());
                    tester.ReadResult();
                    Assert.AreEqual((bool)cases[i, 2], tester.doneTesting, "final: " + cases[i, 0]);
                    Assert.AreEqual((bool)cases[i, 3], NatTester.natHostsUnreachable, "flag: " + cases[i, 0]);
                }
                NatTester odd = Native.AddScriptToNewGameObject<NatTester>();
                odd.testStatus = 42;
                odd.ReadResult();
                Assert.AreEqual(NatTester.OtherStatusText + "42", odd.statusText);
            }
            finally
            {
                NatTester.natHostsUnreachable = false;
            }
        }

        [Test]
        public void ABlockedPortGetsTheNatTestForTenSecondsAndNoServerKeepsTesting()
        {
            try
            {
                Native.StepTime(1);
                ScriptedNatTester blocked = Native.AddScriptToNewGameObject<ScriptedNatTester>();
                blocked.testStatus = NatTester.StatusPortBlocked;
                blocked.ReadResult();
                Assert.IsTrue(blocked.natProbeRunning, "the NAT test starts");
                Native.StepTime(9);
                blocked.testStatus = NatTester.StatusPortBlocked;
                blocked.ReadResult();
                Assert.IsFalse(blocked.doneTesting, "within 10 s");
                Native.StepTime(1.5);
                blocked.testStatus = NatTester.StatusPortBlocked;
                blocked.ReadResult();
                Assert.IsTrue(blocked.doneTesting, "after 10 s the result is final");

                ScriptedNatTester punched = Native.AddScriptToNewGameObject<ScriptedNatTester>();
                punched.testStatus = NatTester.StatusPortBlocked;
                punched.ReadResult();
                punched.testStatus = NatTester.StatusPunchThrough;
                punched.ReadResult();
                Assert.AreEqual(NatTester.PortBlockedPunchThroughText, punched.statusText);
                Assert.IsTrue(punched.doneTesting);

                // No server: a new half-second pass after each one, for ever.
                ScriptedNatTester noServer = Native.AddScriptToNewGameObject<ScriptedNatTester>();
                noServer.answer = ConnectionTesterStatus.PublicIPNoServerStarted;
                for (int frame = 0; frame < 30; frame++)
                    Native.StepTime(0.1);
                Assert.IsFalse(noServer.doneTesting);
                Assert.IsTrue(noServer.queries >= 5 && noServer.queries <= 7, "a pass each 0.5 s (and the start's query): " + noServer.queries);
            }
            finally
            {
                Native.StepTime(-1);
                NatTester.natHostsUnreachable = false;
            }
        }

        [Test]
        public void TheOfferWallStartsWithItsSevenCallsInOrderOnlyWhenTheSceneGivesItsKeys()
        {
            string saved = Environment.GetEnvironmentVariable("TALMAR_REPORTED_PLATFORM");
            Environment.SetEnvironmentVariable("TALMAR_REPORTED_PLATFORM", PluginPlatform.Device.ToString());
            try
            {
                OfferWallStarter starter = Native.AddScriptToNewGameObject<OfferWallStarter>();
                int before = PluginPlatform.MissingCalls;
                starter.StartOfferWall();
                Assert.AreEqual(before, PluginPlatform.MissingCalls, "no keys, no calls");
                Assert.AreEqual("", starter.statusText);

                starter.appId = "app";
                starter.secretKey = "key";
                Native.StartLogCapture();
                starter.StartOfferWall();
                string log = Native.TakeLog();
                Assert.AreEqual(before + 7, PluginPlatform.MissingCalls, "seven binding calls");
                string[] order = { "_RequestOfferWallConnect", "_SetTransitionEffect", "_SetUserDefinedColorWithIntValue",
                                   "_GetCurrencyPoints", "_GetFeaturedApp", "_GetDisplayAd", "_InitVideoAd" };
                // A missing entry point is logged once a process, so an entry an earlier test of the
                // same process reached is counted but not logged again: the logged ones keep the order.
                int at = -1, logged = 0;
                foreach (string entry in order)
                {
                    int next = log.IndexOf("entry point " + entry + " ", StringComparison.Ordinal);
                    if (next < 0)
                        continue;
                    Assert.IsTrue(next > at, entry + " in order: " + log);
                    at = next;
                    logged++;
                }
                Assert.IsTrue(logged > 0, "the first calls are logged: " + log);
                Assert.AreEqual(OfferWallStarter.StartedText, starter.statusText);
            }
            finally
            {
                Environment.SetEnvironmentVariable("TALMAR_REPORTED_PLATFORM", saved);
            }
        }
    }
}
