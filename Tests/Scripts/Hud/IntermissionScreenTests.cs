// The intermission screen: its pieces and controls shown and hidden, the countdown's seconds, the
// no-ads owner, and where the banner goes.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class IntermissionScreenTests
    {
        class Screenful
        {
            public LevelLoopScene scene;
            public IntermissionScreen screen;
            public SpriteText label;
            public GameObject backdrop, overlay;
            public ControlProbe button, pauseButton;
            public UnlockableItem noAds;
        }

        static Screenful Make()
        {
            var s = new Screenful();
            s.scene = new LevelLoopScene(false, false);
            s.label = TextFixture.Label("Countdown");
            s.scene.Keep(s.label.gameObject);
            s.label.gameObject.tag = GameTags.CountdownLabelTag;
            s.label.Text = "NEXT WAVE";
            s.backdrop = s.scene.Plain("Backdrop", GameTags.IntermissionBackdropTag);
            s.overlay = s.scene.Plain("Overlay", GameTags.IntermissionOverlayTag);
            s.button = s.scene.Button("Intermission Button", GameTags.IntermissionButtonTag);
            s.pauseButton = s.scene.Button("Pause Button", GameTags.PauseButtonTag);
            GameObject prefs = s.scene.Plain("Prefs", GameTags.GamePrefsTag);
            GamePrefs store = Native.AddScriptTo<GamePrefs>(prefs.transform);
            s.noAds = Native.AddScriptTo<UnlockableItem>(s.scene.Plain("No Ads", null).transform);
            s.noAds.prefsKey = GameTexts.NoAdsKey;
            store.unlockObjects = new[] { s.noAds.gameObject };
            s.screen = Native.AddScriptTo<IntermissionScreen>(s.scene.manager.transform);
            Native.RunFrame();
            s.noAds.unlocked = false;
            return s;
        }

        static void With(Action<Screenful> body)
        {
            Screenful s = Make();
            try { body(s); }
            finally { s.scene.Dispose(); Native.SetScreenSize(480, 320); }
        }

        [Test]
        public void ShowingBringsUpThePiecesAndTheButtonAndHoldsOffThePauseButton()
        {
            With(s =>
            {
                Assert.IsFalse(s.screen.showing, "hidden at start");
                Assert.IsFalse(s.backdrop.renderer.enabled || s.overlay.renderer.enabled || s.label.renderer.enabled);
                Assert.IsFalse(s.button.enabledFlag || s.button.renderer.enabled, "the button starts off");
                Assert.AreEqual("NEXT WAVE", s.screen.labelOriginalText);

                s.screen.ShowIntermission();
                Assert.IsTrue(s.screen.showing);
                Assert.IsTrue(s.backdrop.renderer.enabled && s.overlay.renderer.enabled && s.label.renderer.enabled, "pieces shown");
                Assert.IsTrue(s.button.enabledFlag && s.button.renderer.enabled, "button on");
                Assert.IsFalse(s.pauseButton.enabledFlag, "the pause button is held off");

                s.screen.HideIntermission(false);
                Assert.IsFalse(s.screen.showing);
                Assert.IsFalse(s.backdrop.renderer.enabled || s.overlay.renderer.enabled || s.label.renderer.enabled, "pieces hidden");
                Assert.IsFalse(s.button.enabledFlag || s.button.renderer.enabled, "button off");
                Assert.IsTrue(s.pauseButton.enabledFlag, "the pause button back");
            });
        }

        // (elapsed seconds, seconds shown)
        static readonly object[][] s_Countdown = { new object[] { 0f, "20" }, new object[] { 0.2f, "20" }, new object[] { 19.5f, "1" }, new object[] { 20f, "0" } };

        [Test]
        public void TheCountdownShowsTheSecondsLeftRoundedUpAndANoAdsOwnerHidesAtTheNextUpdate()
        {
            With(s =>
            {
                s.screen.UpdateCountdown(3f);
                Assert.AreEqual("NEXT WAVE", s.label.Text, "no countdown while hidden");
                s.screen.ShowIntermission();
                foreach (object[] c in s_Countdown)
                {
                    s.screen.UpdateCountdown((float)c[0]);
                    Assert.AreEqual("NEXT WAVE" + GameTexts.CountdownSeparator + c[1], s.label.Text, "elapsed " + c[0]);
                }
                s.noAds.unlocked = true;
                Assert.IsTrue(s.screen.showing, "owning the unlock changes nothing at once");
                s.screen.UpdateCountdown(5f);
                Assert.IsFalse(s.screen.showing, "the next update hides the screen");
                Assert.IsFalse(s.backdrop.renderer.enabled || s.button.enabledFlag);
                s.screen.ShowIntermission();
                Assert.IsFalse(s.screen.showing, "and it is not shown again");
            });
        }

        // (screen width in points, the banner's left edge): centred for the phone banner (320 wide)
        // below 1000 points and for the wide banner (728) from 1000 on.
        static readonly int[][] s_Banner = { new[] { 480, 80 }, new[] { 320, 0 }, new[] { 999, 339 }, new[] { 1000, 136 }, new[] { 1024, 148 } };

        [Test]
        public void TheBannerIsCentredAcrossTheScreen()
        {
            With(s =>
            {
                foreach (int[] c in s_Banner)
                {
                    Native.SetScreenSize(c[0], 320);
                    s.screen.ComputeBannerLayout();
                    Assert.AreEqual(new Vector2(c[1], 0f), s.screen.bannerPosition, "screen " + c[0]);
                    Assert.AreEqual(c[0] >= 1000, s.screen.IsWideScreen());
                }
            });
        }
    }
}
