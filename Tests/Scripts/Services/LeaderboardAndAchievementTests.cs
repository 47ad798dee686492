// The leaderboard service and the achievement recorder in the test host, whose plug-in entry points
// are missing: on the device's platform code every binding call reaches the missing-entry guard,
// which counts it, so the calls a step makes are visible. Sign-in itself is played by the player
// run over the stand-ins.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class LeaderboardAndAchievementTests
    {
        static void OnDevice(Action body) { PluginBindingTests.OnPlatform(PluginPlatform.Device, body); }

        static int NativeCalls(Action action) { return PluginBindingTests.NativeCalls(action); }

        static GameObject Tagged(string name, string tag)
        {
            var go = new GameObject(name);
            go.tag = tag;
            return go;
        }

        // A recorder, a started service (so it found the recorder), an online store with 15 credits
        // and a notice; the credits label only when asked for.
        static AchievementRecorder World(bool withLabel, out GamePrefs prefs, out SpriteText label, out NoticePopup notice)
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            prefs = Native.AddScriptTo<GamePrefs>(Tagged("Prefs", GameTags.GamePrefsTag).transform);
            notice = Native.AddScriptTo<NoticePopup>(Tagged("Notice", GameTags.NoticeTag).transform);
            var recorder = Native.AddScriptTo<AchievementRecorder>(Tagged("Achievements", GameTags.AchievementStoreTag).transform);
            Native.AddScriptToNewGameObject<LeaderboardService>();
            label = null;
            if (withLabel)
            {
                label = TextFixture.Label("Credits");
                label.gameObject.tag = GameTags.MoneyLabelTag;
                Native.AddScriptTo<ScalePulse>(label.transform);
            }
            Native.RunFrame();
            prefs.credits = 15f;
            prefs.internetAvailable = true;
            return recorder;
        }

        [Test]
        public void AnAchievementIsRecordedReportedAndRewardedOnce()
        {
            foreach (bool withLabel in new[] { true, false })
            {
                GamePrefs prefs;
                SpriteText label;
                NoticePopup notice;
                AchievementRecorder recorder = World(withLabel, out prefs, out label, out notice);
                Assert.IsTrue(recorder.leaderboardObject != null, "the service handed itself to the recorder");
                int before = AchievementRecorder.recordedThisRun;
                OnDevice(() =>
                {
                    Assert.AreEqual(1, NativeCalls(() => recorder.UnlockAchievement(1143412)), "the first unlock reports (asks the sign-in)");
                    Assert.AreEqual(0, NativeCalls(() => recorder.UnlockAchievement(1143412)), "the second does nothing");
                });
                string what = withLabel ? "with a label" : "without a label";
                Assert.AreEqual(1, PlayerPrefs.GetInt(AchievementRecorder.KeyOf(1143412)), what + ": recorded");
                Assert.AreEqual(before + 1, AchievementRecorder.recordedThisRun, what);
                Assert.AreEqual(withLabel ? 17f : 15f, prefs.credits, what + ": +2 credits once, only with the label");
                if (withLabel)
                {
                    Assert.AreEqual(GameTexts.CreditsLabelPrefix + "17", label.Text);
                    Assert.IsTrue(((ScalePulse)label.GetComponent(typeof(ScalePulse))).pulsing, "the label pulses");
                    TalmarEngine.Object.DestroyImmediate(label.gameObject);
                }
                foreach (string tag in new[] { GameTags.GamePrefsTag, GameTags.NoticeTag, GameTags.AchievementStoreTag })
                    TalmarEngine.Object.DestroyImmediate(GameObject.FindWithTag(tag));
                foreach (TalmarEngine.Object s in TalmarEngine.Object.FindObjectsOfType(typeof(LeaderboardService)))
                    TalmarEngine.Object.DestroyImmediate(((LeaderboardService)s).gameObject);
            }
        }

        [Test]
        public void OfflineOrSignedOutNothingIsReported()
        {
            GamePrefs prefs;
            SpriteText label;
            NoticePopup notice;
            World(false, out prefs, out label, out notice);
            var service = (LeaderboardService)TalmarEngine.Object.FindObjectOfType(typeof(LeaderboardService));
            OnDevice(() =>
            {
                prefs.internetAvailable = false;
                Assert.AreEqual(0, NativeCalls(() => service.ReportAchievement("1", 100f)), "offline: not even the sign-in is asked");
                prefs.internetAvailable = true;
                Native.StartLogCapture();
                Assert.AreEqual(1, NativeCalls(() => service.ReportAchievement("1", 100f)), "signed out: only the sign-in is asked");
                Assert.IsFalse(Native.TakeLog().Contains("reporting"), "nothing is sent");
            });
        }

        [Test]
        public void AConfirmationShowsTheNoticeForFiveSecondsAndASecondServiceRemovesItself()
        {
            GamePrefs prefs;
            SpriteText label;
            NoticePopup notice;
            World(false, out prefs, out label, out notice);
            var second = Native.AddScriptToNewGameObject<LeaderboardService>();
            Native.RunFrame();
            Assert.IsTrue(second == null, "the second service removed itself");
            Assert.AreEqual(1, TalmarEngine.Object.FindObjectsOfType(typeof(LeaderboardService)).Length);
            var service = (LeaderboardService)TalmarEngine.Object.FindObjectOfType(typeof(LeaderboardService));
            notice.Show(false, 5f);
            service.OnAchievementReported("any");
            Assert.IsTrue(notice.showing);
            Assert.AreEqual(5f, notice.displayTime);
        }

        [Test]
        public void TheAchievementsButtonActsOnReleaseTapAndReleaseOff()
        {
            GamePrefs prefs;
            SpriteText label;
            NoticePopup notice;
            AchievementRecorder recorder = World(false, out prefs, out label, out notice);
            Reachability.With(0, () =>
            {
                foreach (POINTER_INFO.EVENT_KIND kind in Enum.GetValues(typeof(POINTER_INFO.EVENT_KIND)))
                {
                    prefs.internetAvailable = false;
                    notice.Show(false, 5f);
                    var ptr = new POINTER_INFO { inputEvent = kind };
                    recorder.OnAchievementsButton(ref ptr);
                    bool acts = kind == POINTER_INFO.EVENT_KIND.Release || kind == POINTER_INFO.EVENT_KIND.Tap ||
                                kind == POINTER_INFO.EVENT_KIND.ReleaseOff;
                    Assert.AreEqual(acts, notice.showing, kind + ": the no-connection notice");
                }
            });
            Reachability.With(2, () =>
            {
                OnDevice(() =>
                {
                    notice.Show(false, 5f);
                    var tap = new POINTER_INFO { inputEvent = POINTER_INFO.EVENT_KIND.Tap };
                    Assert.AreEqual(1, NativeCalls(() => recorder.OnAchievementsButton(ref tap)), "online: the service is asked");
                    Assert.IsFalse(notice.showing);
                });
            });
        }

        [Test]
        public void TheSocialFacadeAnswersDefaults()
        {
            Assert.AreEqual(-1L, OpenFeintController.DefaultAchievement(null).id);
            Assert.AreEqual(0f, OpenFeintController.DefaultAchievement("x").progress);
            Assert.AreEqual(GameTexts.SocialDefaultUser, OpenFeintController.DefaultUser().userId);
            Assert.AreEqual(0, OpenFeintController.UserList().Count);
            Assert.AreEqual(0, OpenFeintController.AchievementList().Count);
            Assert.AreEqual(0, OpenFeintController.ScoreList().Count);
            Assert.IsFalse(object.ReferenceEquals(OpenFeintController.ScoreList(), OpenFeintController.ScoreList()), "a new list each time");
            Assert.AreEqual(0L, OpenFeintController.DefaultScore(null).id);
            Assert.AreEqual(4, OpenFeintController.configCount);
        }
    }
}
