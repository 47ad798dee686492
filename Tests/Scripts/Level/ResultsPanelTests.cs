// The level results panel: its buttons act on release, tap and release-off only; the statistics
// come from the level and the player (found again when the player came later); counters pop their
// labels once on arrival; the ratio's text; and the score post, which goes to https or the loopback
// address only and carries the device identifier's digest in place of the identifier.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class ResultsPanelTests
    {
        sealed class Scene
        {
            public ResultsPanel panel;
            public GameObject manager;
            public WaveSpawner spawner;
            public LevelState level;
            public SpriteText name, message;
            public UIPushButton skip, submit;
            public ScalePulse scorePulse;
        }

        static SpriteText Label(string name, Transform parent)
        {
            SpriteText label = TextFixture.Label(name);
            label.dropMissingGlyphs = false;
            Native.SetParent(label.transform, parent);
            return label;
        }

        // A level object with a spawner and level state that stand still, the panel with its labels,
        // name panel and the two name buttons (kit push buttons, tagged), and optionally a player.
        static Scene Build(bool withPlayer)
        {
            var s = new Scene();
            s.manager = PlayerFixture.Tagged("Level", GameTags.ManagerTag);
            s.spawner = Native.AddScriptTo<WaveSpawner>(s.manager.transform);
            s.spawner.enabled = false;
            s.level = Native.AddScriptTo<LevelState>(s.manager.transform);
            s.level.enabled = false;
            if (withPlayer)
                PlayerFixture.StartedPlayer(0);
            GameObject root = PlayerFixture.Tagged("Results", GameTags.ResultsTag);
            s.panel = Native.AddScriptTo<ResultsPanel>(root.transform);
            s.panel.labelScore = Label("Score", root.transform).gameObject;
            s.scorePulse = Native.AddScriptTo<ScalePulse>(s.panel.labelScore.transform);
            s.panel.labelWaves = Label("Waves", root.transform).gameObject;
            s.panel.labelRatio = Label("Ratio", root.transform).gameObject;
            s.panel.labelCash = Label("Cash", root.transform).gameObject;
            s.message = Label("Message", root.transform);
            s.panel.messageLabel = s.message.gameObject;
            var namePanel = new GameObject("NamePanel");
            Native.SetParent(namePanel.transform, root.transform);
            s.panel.namePanel = namePanel;
            s.name = Label("NameField", namePanel.transform);
            s.panel.nameField = s.name.gameObject;
            s.skip = ControlFixture.Sprite<UIPushButton>("Skip");
            s.skip.gameObject.tag = GameTags.SkipNameButtonTag;
            s.submit = ControlFixture.Sprite<UIPushButton>("Submit");
            s.submit.gameObject.tag = GameTags.SubmitNameButtonTag;
            Native.SetParent(s.skip.transform, namePanel.transform);
            Native.SetParent(s.submit.transform, namePanel.transform);
            Native.RunFrame();
            return s;
        }

        static POINTER_INFO Event(POINTER_INFO.EVENT_KIND kind)
        {
            return new POINTER_INFO { inputEvent = kind };
        }

        [Test]
        public void ButtonsActOnReleaseTapAndReleaseOffOnly()
        {
            Scene s = Build(true);
            Assert.IsTrue(s.panel.ShowResults(true), "shown");
            // Through the registered delegate of the skip button: it closes the name panel.
            var kinds = new Dictionary<POINTER_INFO.EVENT_KIND, bool>
            {
                { POINTER_INFO.EVENT_KIND.Press, false }, { POINTER_INFO.EVENT_KIND.Move, false },
                { POINTER_INFO.EVENT_KIND.Drag, false }, { POINTER_INFO.EVENT_KIND.MoveOff, false },
                { POINTER_INFO.EVENT_KIND.Release, true }, { POINTER_INFO.EVENT_KIND.Tap, true },
                { POINTER_INFO.EVENT_KIND.ReleaseOff, true },
            };
            foreach (KeyValuePair<POINTER_INFO.EVENT_KIND, bool> kind in kinds)
            {
                s.panel.SetTreeVisible(s.panel.namePanel, true);
                s.message.Text = "";
                POINTER_INFO ptr = Event(kind.Key);
                s.panel.OnSkipName(ref ptr);
                Assert.AreEqual(kind.Value, s.message.Text == GameTexts.ResultsSkippedText, kind.Key + " on skip");
                Assert.AreEqual(!kind.Value, s.name.renderer.enabled, kind.Key + ": the name panel");
            }
            // The button's own input reaches the delegate Init registered.
            s.panel.SetTreeVisible(s.panel.namePanel, true);
            s.message.Text = "";
            s.skip.OnInput(Event(POINTER_INFO.EVENT_KIND.Tap));
            Assert.AreEqual(GameTexts.ResultsSkippedText, s.message.Text, "a tap on the skip button");
        }

        [Test]
        public void StatisticsComeFromTheLevelAndAPlayerThatCameLater()
        {
            // (shots, hits, expected ratio)
            float[][] cases = { new[] { 0f, 0f, 0f }, new[] { 10f, 0f, 0f }, new[] { 0f, 3f, 0f }, new[] { 8f, 2f, 0.25f },
                                new[] { 4f, 6f, 1f } };
            foreach (float[] c in cases)
            {
                Scene s = Build(false);
                Assert.IsFalse(s.panel.ShowResults(true), "no player yet: nothing shown");
                GameController player = PlayerFixture.StartedPlayer(0);
                player.cash = 240;
                s.spawner.waveNumber = 4;
                s.spawner.registeredTotal = 37;
                for (int i = 0; i < (int)c[0]; i++)
                    s.level.AddShotFired();
                for (int i = 0; i < (int)c[1]; i++)
                    s.level.AddHitLanded();
                Assert.IsTrue(s.panel.ShowResults(true), "the player spawned later is found");
                Assert.IsTrue(s.panel.showing);
                Assert.AreEqual(37f, s.panel.statScore);
                Assert.AreEqual(4f, s.panel.statWaves);
                Assert.AreEqual(240f, s.panel.statCash);
                Assert.AreEqual(c[2], s.panel.statRatio, c[0] + " shots, " + c[1] + " hits");
                Assert.IsFalse(s.panel.ShowResults(true), "shown once");
                Assert.IsFalse(s.panel.ShowResults(false));
                Assert.IsFalse(s.panel.showing, "hidden again");
                Object.DestroyImmediate(player.gameObject);
                Object.DestroyImmediate(s.manager);
                Object.DestroyImmediate(s.panel.gameObject);
            }
        }

        [Test]
        public void ACounterReachesItsTargetAndPopsItsLabelOnce()
        {
            Scene s = Build(true);
            s.spawner.registeredTotal = 0;
            s.panel.ShowResults(true);
            s.scorePulse.pulsing = false;
            Native.RunFrame();
            Assert.AreEqual("0", ScoreRow.LabelText(s.panel.labelScore), "a target of 0 shows 0 after the first frame");
            Assert.IsTrue(s.scorePulse.pulsing, "popped on arrival");
            s.scorePulse.pulsing = false;
            for (int i = 0; i < 5; i++)
                Native.RunFrame();
            Assert.IsFalse(s.scorePulse.pulsing, "not popped again");
            Assert.AreEqual("0", ScoreRow.LabelText(s.panel.labelScore));
        }

        [Test]
        public void TheRatioReadsAsAWholePercentage()
        {
            object[][] cases =
            {
                new object[] { 0f, "0" }, new object[] { 0.05f, "5" }, new object[] { 0.5f, "50" },
                new object[] { 0.555f, "56" }, new object[] { 1f, "100" },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((string)c[1], ResultsPanel.RatioText((float)c[0]), "ratio " + c[0]);
        }

        [Test]
        public void TheScorePostGoesToHttpsOrTheLoopbackAddressWithTheIdentifiersDigest()
        {
            Assert.AreEqual("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", ResultsPanel.HexDigest("abc"));
            using (var server = new LoopbackServer())
            {
                Scene s = Build(true);
                var prefsHolder = PlayerFixture.Tagged("Prefs", GameTags.GamePrefsTag);
                GamePrefs prefs = Native.AddScriptTo<GamePrefs>(prefsHolder.transform);
                Native.RunFrame();
                prefs.deviceId = "device-1234";
                s.panel.ShowResults(true);

                // An empty name posts nothing; the name panel closes and the message says so.
                s.name.Text = "";
                s.panel.postAddress = server.Url(GameTexts.ScorePostPath);
                s.panel.CloseNamePanel(false);
                Assert.AreEqual(GameTexts.ResultsSkippedText, s.message.Text);
                Assert.IsTrue(!s.name.renderer.enabled && s.message.renderer.enabled, "the name panel closes, the message shows");
                s.panel.SetTreeVisible(s.panel.namePanel, true);

                string[] refused = { "http://example.com/post", "ftp://127.0.0.1/post", "https://user:pw@example.com/post", "post", "" };
                s.name.Text = "Ada";
                foreach (string address in refused)
                {
                    s.panel.postAddress = address;
                    Native.StartLogCapture();
                    s.panel.SubmitScore("Ada", 3, 120, 0.5f, 80, false);
                    Assert.Contains("the score is not sent", Native.TakeLog(), address);
                }
                for (int i = 0; i < 5; i++)
                    Native.RunFrame();
                Assert.AreEqual(0, server.Asked.Count, "nothing left the machine");

                server.Reply(GameTexts.ScorePostPath, "ok");
                s.panel.postAddress = server.Url(GameTexts.ScorePostPath);
                s.panel.CloseNamePanel(false);
                Assert.IsTrue(LoopbackServer.FramesUntil(() => server.Asked.Count == 1), "one post");
                Assert.IsTrue(LoopbackServer.FramesUntil(() => s.message.Text == GameTexts.ResultsSubmittedText), "sent, once answered");
                Assert.AreEqual("Ada", PlayerPrefs.GetString(GameTexts.EntryNameKey), "the name is kept");
                string body = server.Bodies[0];
                var fields = new Dictionary<string, string>();
                var order = new List<string>();
                foreach (string pair in body.Split('&'))
                {
                    string[] kv = pair.Split('=');
                    order.Add(kv[0]);
                    fields[kv[0]] = kv.Length > 1 ? System.Uri.UnescapeDataString(kv[1]) : "";
                }
                Assert.AreEqual("Ada", fields[GameTexts.PostNameKey], body);
                Assert.AreEqual(ResultsPanel.HexDigest("device-1234"), fields[GameTexts.PostDeviceKey], body);
                Assert.IsFalse(body.Contains("device-1234"), "the identifier itself is not sent");
                Assert.AreEqual(GameTexts.PostNameKey, order[0]);
                Assert.AreEqual(GameTexts.PostCreditsKey, order[order.Count - 1]);
                int nonce = int.Parse(fields[GameTexts.PostNonceKey]);
                Assert.AreEqual(ResultsPanel.CheckNumber(int.Parse(fields[GameTexts.PostScoreKey]), nonce).ToString(), fields[GameTexts.PostCheckKey]);
            }
        }

        [Test]
        public void TheMessageSaysSentOnlyOnceTheServerTookTheScoreAndElseWhyNot()
        {
            // (where the score goes, the network's reachability, the server's status and reply, the
            // message while the post waits, the message at the end)
            const string Loopback = "loopback", Nowhere = "nowhere";
            object[][] cases =
            {
                new object[] { "", 2, 0, "", GameTexts.ResultsNoAddressText, GameTexts.ResultsNoAddressText },
                new object[] { "http://example.com/post", 2, 0, "", GameTexts.ResultsAddressRefusedText, GameTexts.ResultsAddressRefusedText },
                new object[] { Loopback, 0, 200, "ok", GameTexts.ResultsOfflineText, GameTexts.ResultsOfflineText },
                new object[] { Loopback, 2, 200, "ok", GameTexts.ResultsSendingText, GameTexts.ResultsSubmittedText },
                new object[] { Loopback, 1, 200, "ok", GameTexts.ResultsSendingText, GameTexts.ResultsSubmittedText },
                new object[] { Loopback, 2, 404, "<html>not found</html>", GameTexts.ResultsSendingText, GameTexts.ResultsServerRefusedText },
                new object[] { Loopback, 2, 500, "ok", GameTexts.ResultsSendingText, GameTexts.ResultsServerRefusedText },
                new object[] { Loopback, 2, 200, GameTexts.ReplyErrorMarker + " bad check", GameTexts.ResultsSendingText, GameTexts.ResultsServerRefusedText },
                new object[] { Loopback, 2, 200, "", GameTexts.ResultsSendingText, GameTexts.ResultsServerRefusedText },
                new object[] { Nowhere, 2, 0, "", GameTexts.ResultsSendingText, GameTexts.ResultsNoAnswerText },
            };
            foreach (object[] c in cases)
                using (var server = new LoopbackServer())
                {
                    string where = (string)c[0];
                    string label = where + ", reach " + c[1] + ", " + c[2] + " " + c[3];
                    Scene s = Build(true);
                    s.panel.ShowResults(true);
                    if ((int)c[2] != 0)
                        server.Reply(GameTexts.ScorePostPath, (int)c[2], System.Text.Encoding.UTF8.GetBytes((string)c[3]));
                    s.panel.postAddress = where == Loopback ? server.Url(GameTexts.ScorePostPath)
                                        : where == Nowhere ? LoopbackServer.Unreachable(GameTexts.ScorePostPath) : where;
                    s.name.Text = "Ada";
                    Reachability.With((int)c[1], () => s.panel.CloseNamePanel(false));
                    // A refused connection may have failed already when the request is made, and
                    // the panel then says so at once.
                    string atOnce = s.message.Text;
                    if (where == Nowhere)
                        Assert.IsTrue(atOnce == (string)c[4] || atOnce == (string)c[5],
                                      label + ": at once, sending or already refused: " + atOnce);
                    else
                        Assert.AreEqual((string)c[4], atOnce, label + ": at once");
                    Assert.IsTrue(s.message.renderer.enabled, label + ": the message shows");
                    Assert.IsFalse(s.name.renderer.enabled, label + ": the name panel is closed");
                    Assert.IsTrue(LoopbackServer.FramesUntil(() => s.message.Text != GameTexts.ResultsSendingText), label + ": answered");
                    for (int i = 0; i < 3; i++)
                        Native.RunFrame();
                    Assert.AreEqual((string)c[5], s.message.Text, label + ": at the end");
                    Assert.AreEqual(where == Loopback && (int)c[1] != 0 ? 1 : 0, server.Asked.Count, label + ": posts");
                    Object.DestroyImmediate(s.manager);
                    Object.DestroyImmediate(s.panel.gameObject);
                }
        }

        [Test]
        public void TheLevelButtonsShowAsButtonsOnceTheNamePanelCloses()
        {
            Scene s = Build(true);
            var buttons = new List<UIPushButton>();
            foreach (string tag in new[] { GameTags.ContinueButtonTag, GameTags.RetryButtonTag, GameTags.ResultsQuitButtonTag })
            {
                UIPushButton button = ControlFixture.Sprite<UIPushButton>(tag);
                button.gameObject.tag = tag;
                SpriteText caption = Label("Caption", button.transform);
                caption.Text = tag;
                Native.SetParent(button.transform, s.panel.transform);
                buttons.Add(button);
            }
            Native.RunFrame();
            s.panel.Init();
            s.panel.ShowResults(true);
            foreach (UIPushButton button in buttons)
            {
                Assert.IsFalse(button.renderer.enabled || button.transform.GetChild(0).renderer.enabled || button.inputEnabled,
                               button.name + ": hidden while the name panel is up");
            }
            s.panel.CloseNamePanel(true);
            foreach (UIPushButton button in buttons)
            {
                Assert.IsTrue(button.renderer.enabled, button.name + ": its face shows");
                Assert.IsTrue(button.transform.GetChild(0).renderer.enabled, button.name + ": its caption shows");
                Assert.IsTrue(button.inputEnabled, button.name + ": it takes input");
            }
        }
    }
}
