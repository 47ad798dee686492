// The plug-in managers: their start-up step, how each callback decodes its argument and raises its
// event, the events' add and remove, the sample listeners and a replay of damaged payloads over
// every callback.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class PluginManagerTests
    {
        static int Lines(string log) { return log.Length == 0 ? 0 : log.Split('\n').Length - 1; }

        [Test]
        public void ManagersNameTheirObjectsAndAllButTheBannerManagerPersist()
        {
            AdManager ad = Native.AddScriptToNewGameObject<AdManager>();
            GameCenterManager leaderboard = Native.AddScriptToNewGameObject<GameCenterManager>();
            NativeDialogManager dialogs = Native.AddScriptToNewGameObject<NativeDialogManager>();
            AdMobManager ads = Native.AddScriptToNewGameObject<AdMobManager>();
            Assert.AreEqual("AdManager", ad.gameObject.name);
            Assert.AreEqual("GameCenterManager", leaderboard.gameObject.name);
            Assert.AreEqual("NativeDialogManager", dialogs.gameObject.name);
            Assert.AreEqual("AdMobManager", ads.gameObject.name);
            Assert.IsTrue(GameObject.Find("GameCenterManager") == leaderboard.gameObject, "found by its name");
            foreach (MonoBehaviour m in new MonoBehaviour[] { ad, leaderboard, dialogs, ads })
                Object.DestroyImmediate(m.gameObject);
        }

        [Test]
        public void QueuedAnswersReachTheManagersByNameInOrder()
        {
            AdManager ad = Native.AddScriptToNewGameObject<AdManager>();
            NativeDialogManager dialogs = Native.AddScriptToNewGameObject<NativeDialogManager>();
            var seen = new List<string>();
            Action<bool> shown = b => seen.Add("banner " + b);
            Action<string> clicked = t => seen.Add("clicked " + t);
            AdManager.BannerShownChangedEvent += shown;
            NativeDialogManager.AlertButtonClickedEvent += clicked;
            try
            {
                Native.SendPluginMessage("AdManager", "adViewDidShow", "1");
                Native.SendPluginMessage("NativeDialogManager", "alertViewClickedButton", "Yes, rate it!");
                Native.SendPluginMessage("GameCenterManager", "playerDidAuthenticate", "Ada");
                Native.SendPluginMessage("AdManager", "adViewDidShow", "0");
                Assert.AreEqual(0, seen.Count, "nothing is delivered before the frame's delivery");
                Native.StartLogCapture();
                string console = Native.DeliverPluginMessages();
                Assert.AreEqual("banner True|clicked Yes, rate it!|banner False", string.Join("|", seen.ToArray()));
                Assert.AreEqual("SendMessage: object GameCenterManager not found!\n", console, "the missing manager is reported");
                Assert.AreEqual("", Native.TakeLog(), "and nothing else fails");
            }
            finally
            {
                AdManager.BannerShownChangedEvent -= shown;
                NativeDialogManager.AlertButtonClickedEvent -= clicked;
                AdManager.isBannerShowing = false;
                Object.DestroyImmediate(ad.gameObject);
                Object.DestroyImmediate(dialogs.gameObject);
            }
        }

        [Test]
        public void TheBannerFlagIsOneOrFalse()
        {
            AdManager manager = Native.AddScriptToNewGameObject<AdManager>();
            var raised = new List<bool>();
            Action<bool> handler = shown => raised.Add(shown);
            AdManager.BannerShownChangedEvent += handler;
            try
            {
                foreach (string flag in new[] { "1", "0", "1", "", "1", "x", "true" })
                    manager.adViewDidShow(flag);
                Assert.AreEqual("True False True False True False False", string.Join(" ", raised.ConvertAll(b => b.ToString()).ToArray()));
                Assert.IsFalse(AdManager.isBannerShowing);
            }
            finally
            {
                AdManager.BannerShownChangedEvent -= handler;
            }
            manager.adViewDidShow("1");
            Assert.IsTrue(AdManager.isBannerShowing, "recorded also without subscribers");
            Assert.AreEqual(7, raised.Count, "the removed handler is not called");
            AdManager.isBannerShowing = false;
            Object.DestroyImmediate(manager.gameObject);
        }

        [Test]
        public void APromptAnswerSplitsIntoOneOrTwoFields()
        {
            NativeDialogManager manager = Native.AddScriptToNewGameObject<NativeDialogManager>();
            var answers = new List<string>();
            Action<string> one = a => answers.Add("one[" + a + "]");
            Action<string, string> two = (a, b) => answers.Add("two[" + a + "|" + b + "]");
            NativeDialogManager.SingleFieldPromptTextEnteredEvent += one;
            NativeDialogManager.TwoFieldPromptTextEnteredEvent += two;
            try
            {
                Native.StartLogCapture();
                foreach (string text in new[] { "a", "a|||b", "|||", "a|||b|||c", "", "a||b" })
                    manager.alertPromptEnteredText(text);
                string log = Native.TakeLog();
                Assert.AreEqual("one[a] two[a|b] two[|] one[] one[a||b]", string.Join(" ", answers.ToArray()));
                Assert.AreEqual(1, Lines(log), "the three-field answer is dropped with one line: " + log);
                Assert.Contains("NativeDialogManager.alertPromptEnteredText", log);

                // Asked through the binding, the answer is read by the prompt's own field count.
                answers.Clear();
                PluginBindingTests.OnPlatform(PluginPlatform.Device, () =>
                {
                    NativeDialogBinding.ShowPromptWithOneField("Name", "", "", false);
                    manager.alertPromptEnteredText("a|||b");
                    manager.alertPromptEnteredText("c|||d");
                    NativeDialogBinding.ShowPromptWithOneField("Name", "", "", false);
                    manager.alertPromptCancelled("");
                    manager.alertPromptEnteredText("e");
                    NativeDialogBinding.ShowPromptWithTwoFields("Names", "", "", "", false);
                    Native.StartLogCapture();
                    manager.alertPromptEnteredText("f");
                    Assert.Contains("not two; dropped", Native.TakeLog());
                    NativeDialogBinding.ShowPromptWithTwoFields("Names", "", "", "", false);
                    manager.alertPromptEnteredText("g|||h");
                });
                Assert.AreEqual("one[a|||b] two[c|d] one[e] two[g|h]", string.Join(" ", answers.ToArray()),
                                "a one-field answer holding the separator is one text; the next answer asks no prompt");
            }
            finally
            {
                NativeDialogManager.SingleFieldPromptTextEnteredEvent -= one;
                NativeDialogManager.TwoFieldPromptTextEnteredEvent -= two;
            }
            Object.DestroyImmediate(manager.gameObject);
        }

        [Test]
        public void RemoveDropsTheLastEqualHandlerAndIgnoresAbsentOnes()
        {
            GameCenterManager manager = Native.AddScriptToNewGameObject<GameCenterManager>();
            var calls = new List<string>();
            Action<string> a = s => calls.Add("a" + s);
            Action<string> b = s => calls.Add("b" + s);
            GameCenterManager.ReportScoreFailedEvent += a;
            GameCenterManager.ReportScoreFailedEvent += b;
            GameCenterManager.ReportScoreFailedEvent += a;
            GameCenterManager.ReportScoreFailedEvent -= a;
            GameCenterManager.ReportScoreFailedEvent -= (s => calls.Add("never added"));
            manager.reportScoreDidFail("1");
            Assert.AreEqual("a1 b1", string.Join(" ", calls.ToArray()), "the last a went, in subscription order");
            GameCenterManager.ReportScoreFailedEvent -= a;
            GameCenterManager.ReportScoreFailedEvent -= b;
            manager.reportScoreDidFail("2");
            Assert.AreEqual(2, calls.Count, "no handler left");
            Object.DestroyImmediate(manager.gameObject);
        }

        [Test]
        public void TheLeaderboardManagerPassesTextsOnAndBuildsItsLists()
        {
            GameCenterManager manager = Native.AddScriptToNewGameObject<GameCenterManager>();
            var seen = new List<string>();
            Action authenticated = () => seen.Add("signed in");
            Action<string> scoreFailed = id => seen.Add("score failed " + id);
            Action<List<GameCenterPlayer>> players = list => seen.Add("players " + list.Count);
            Action<List<GameCenterScore>> scores = list => seen.Add("score " + list[0].value);
            GameCenterManager.PlayerAuthenticatedEvent += authenticated;
            GameCenterManager.ReportScoreFailedEvent += scoreFailed;
            GameCenterManager.PlayerDataLoadedEvent += players;
            GameCenterManager.ScoresLoadedEvent += scores;
            try
            {
                manager.playerDidAuthenticate("Ada");
                manager.reportScoreDidFail("board.a");
                manager.loadPlayerDataDidLoad("[]");
                manager.retrieveScoresDidLoad("[{\"value\":5000000000,\"rank\":1}]");
                Assert.AreEqual("signed in|score failed board.a|players 0|score 5000000000", string.Join("|", seen.ToArray()));
            }
            finally
            {
                GameCenterManager.PlayerAuthenticatedEvent -= authenticated;
                GameCenterManager.ReportScoreFailedEvent -= scoreFailed;
                GameCenterManager.PlayerDataLoadedEvent -= players;
                GameCenterManager.ScoresLoadedEvent -= scores;
            }
            Object.DestroyImmediate(manager.gameObject);
        }

        [Test]
        public void TheListsSampleKeepsTheLatestLists()
        {
            GameCenterManager manager = Native.AddScriptToNewGameObject<GameCenterManager>();
            GameCenterListsSample sample = Native.AddScriptToNewGameObject<GameCenterListsSample>();
            Native.RunFrame();
            manager.categoriesDidLoad("{\"a\":\"A\"}");
            manager.categoriesDidLoad("{\"b\":\"B\",\"c\":\"C\"}");
            Assert.AreEqual(2, sample.leaderboards.Count, "the second list replaced the first");
            manager.achievementMetadataDidLoad("[]");
            Assert.AreEqual(0, sample.achievementMetadata.Count);
            Object.DestroyImmediate(sample.gameObject);
            manager.categoriesDidLoad("{}");
            Assert.AreEqual(2, sample.leaderboards.Count, "a destroyed sample is no longer called");
            Object.DestroyImmediate(manager.gameObject);
        }

        [Test]
        public void AListenerLogsEachAnswerOnceWhileEnabled()
        {
            NativeDialogManager dialogs = Native.AddScriptToNewGameObject<NativeDialogManager>();
            GameCenterManager leaderboard = Native.AddScriptToNewGameObject<GameCenterManager>();
            NativeDialogEventListener dialogListener = Native.AddScriptToNewGameObject<NativeDialogEventListener>();
            GameCenterEventListener leaderboardListener = Native.AddScriptToNewGameObject<GameCenterEventListener>();

            Native.SetEnabled(dialogListener, false);
            Native.SetEnabled(dialogListener, true);
            Native.StartLogCapture();
            dialogs.alertViewClickedButton("OK");
            dialogs.alertPromptEnteredText("Ada|||Lovelace");
            leaderboard.achievementsDidLoad("[{\"identifier\":\"a1\"},{\"identifier\":\"a2\"}]");
            leaderboard.playerDidLogOut("");
            string log = Native.TakeLog();
            Assert.AreEqual(5, Lines(log), "one line per answer, one per list element: " + log);
            Assert.Contains("OK", log);
            Assert.Contains("Ada", log);
            Assert.Contains("Lovelace", log);
            Assert.Contains("<Achievement> identifier: a2", log);

            Native.SetEnabled(dialogListener, false);
            Native.SetEnabled(leaderboardListener, false);
            Native.StartLogCapture();
            dialogs.alertViewClickedButton("OK");
            leaderboard.achievementsDidLoad("[{\"identifier\":\"a1\"}]");
            Assert.AreEqual("", Native.TakeLog(), "a disabled listener logs nothing");

            foreach (MonoBehaviour m in new MonoBehaviour[] { dialogs, leaderboard, dialogListener, leaderboardListener })
                Object.DestroyImmediate(m.gameObject);
        }

        [Test]
        public void EveryListenerSubscribesToEveryEventOfItsManager()
        {
            // (listener, manager, handler count)
            object[,] cases =
            {
                { typeof(AdMobEventListener), typeof(AdMobManager), 10 },
                { typeof(NativeDialogEventListener), typeof(NativeDialogManager), 13 },
                { typeof(GameCenterEventListener), typeof(GameCenterManager), 21 },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                var listenerType = (Type)cases[i, 0];
                var managerType = (Type)cases[i, 1];
                EventInfo[] events = managerType.GetEvents(BindingFlags.Public | BindingFlags.Static);
                Assert.AreEqual(cases[i, 2], events.Length, managerType.Name + " events");
                var listener = (MonoBehaviour)Native.AddScriptToNewGameObject("", listenerType.Name);
                foreach (EventInfo e in events)
                {
                    var field = managerType.GetField(e.Name, BindingFlags.NonPublic | BindingFlags.Static);
                    var handlers = (Delegate)field.GetValue(null);
                    int count = handlers == null ? 0 : handlers.GetInvocationList().Length;
                    Assert.AreEqual(1, count, listenerType.Name + " on " + e.Name);
                }
                Object.DestroyImmediate(listener.gameObject);
                foreach (EventInfo e in events)
                    Assert.IsNull(managerType.GetField(e.Name, BindingFlags.NonPublic | BindingFlags.Static).GetValue(null),
                                  listenerType.Name + " left " + e.Name);
            }
        }

        // Every callback of every manager with damaged payloads: nothing throws; a list callback
        // drops the answer with one line and raises nothing.
        [Test]
        public void DamagedPayloadsAreDroppedWithOneLine()
        {
            var managers = new MonoBehaviour[]
            {
                Native.AddScriptToNewGameObject<AdManager>(), Native.AddScriptToNewGameObject<AdMobManager>(),
                Native.AddScriptToNewGameObject<NativeDialogManager>(), Native.AddScriptToNewGameObject<GameCenterManager>(),
            };
            var listLoaded = new List<string>();
            Action<List<GameCenterPlayer>> players = l => listLoaded.Add("players");
            Action<List<GameCenterLeaderboard>> boards = l => listLoaded.Add("boards");
            Action<List<GameCenterScore>> scores = l => listLoaded.Add("scores");
            Action<List<GameCenterAchievement>> achievements = l => listLoaded.Add("achievements");
            Action<List<GameCenterAchievementMetadata>> metadata = l => listLoaded.Add("metadata");
            GameCenterManager.PlayerDataLoadedEvent += players;
            GameCenterManager.CategoriesLoadedEvent += boards;
            GameCenterManager.ScoresLoadedEvent += scores;
            GameCenterManager.ScoresForPlayerIdLoadedEvent += scores;
            GameCenterManager.AchievementsLoadedEvent += achievements;
            GameCenterManager.AchievementMetadataLoadedEvent += metadata;
            string[] damaged = { "", "x", "[{\"identifier\":\"a\",\"hidden\":tr", "{\"a\":", "[{\"identifier\":\"a\"} 5]",
                                 new string('[', 1000000), new string('{', 1000), "[1]" };
            try
            {
                foreach (MonoBehaviour manager in managers)
                {
                    foreach (MethodInfo callback in manager.GetType().GetMethods(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly))
                    {
                        ParameterInfo[] parameters = callback.GetParameters();
                        if (parameters.Length != 1 || parameters[0].ParameterType != typeof(string) || callback.ReturnType != typeof(void))
                            continue;
                        bool isList = callback.Name.EndsWith("DidLoad", StringComparison.Ordinal);
                        foreach (string payload in damaged)
                        {
                            Native.StartLogCapture();
                            callback.Invoke(manager, new object[] { payload });
                            string log = Native.TakeLog();
                            if (isList)
                            {
                                string what = manager.GetType().Name + "." + callback.Name + " with " + payload.Substring(0, Math.Min(20, payload.Length));
                                Assert.AreEqual(1, Lines(log), what + ": " + log);
                                Assert.Contains(manager.GetType().Name + "." + callback.Name + ": payload refused", log);
                            }
                        }
                    }
                }
                Assert.AreEqual(0, listLoaded.Count, "no list event for a damaged payload: " + string.Join(" ", listLoaded.ToArray()));
            }
            finally
            {
                GameCenterManager.PlayerDataLoadedEvent -= players;
                GameCenterManager.CategoriesLoadedEvent -= boards;
                GameCenterManager.ScoresLoadedEvent -= scores;
                GameCenterManager.ScoresForPlayerIdLoadedEvent -= scores;
                GameCenterManager.AchievementsLoadedEvent -= achievements;
                GameCenterManager.AchievementMetadataLoadedEvent -= metadata;
                AdManager.isBannerShowing = false;
                foreach (MonoBehaviour m in managers)
                    Object.DestroyImmediate(m.gameObject);
            }
        }

        [Test]
        public void ABannerControllerWithoutKeepAliveGoesAfterStartingTheBanner()
        {
            AdBannerController controller = Native.AddScriptToNewGameObject<AdBannerController>();
            controller.keepAlive = false;
            Native.RunFrame();
            Native.RunFrame();
            Assert.IsTrue(controller == null, "the controller's object is destroyed");
        }
    }
}
