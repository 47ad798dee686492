// The help overlay: its chains and the pause they leave behind, repeated and unknown pages, the
// page images, the milestone and play-time pages, the deferred stick refresh and the next button.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class HelpOverlayTests
    {
        class Help
        {
            public LevelLoopScene scene;
            public HudController hud;
            public GameObject overlay, display;
            public SpriteText label;
            public ControlProbe next;
            public Texture2D[] pages;
            public VirtualStickLeft left;
            public VirtualStickRight right;
        }

        static Help Make(bool withPadScheme, bool withSticks)
        {
            var h = new Help();
            h.scene = new LevelLoopScene();
            h.overlay = h.scene.Plain("Overlay", null);
            h.display = h.scene.Plain("Display", GameTags.HelpDisplayTag);
            h.display.renderer.material = TextFixture.Material();
            h.label = TextFixture.Label("Help Label");
            h.scene.Keep(h.label.gameObject);
            h.label.Text = "HELP";
            h.next = h.scene.Button("Next Button", null);
            if (withPadScheme)
                h.scene.Plain("Pad", GameTags.PadSchemeTag);
            if (withSticks)
            {
                h.left = Native.AddScriptTo<VirtualStickLeft>(h.scene.Plain("Left", GameTags.LeftStickTag).transform);
                h.right = Native.AddScriptTo<VirtualStickRight>(h.scene.Plain("Right", GameTags.RightStickTag).transform);
            }
            h.pages = new Texture2D[24];
            for (int i = 0; i < h.pages.Length; i++)
                h.pages[i] = new Texture2D(2, 2);
            h.hud = Native.AddScriptTo<HudController>(h.scene.manager.transform);
            h.hud.overlayObject = h.overlay;
            h.hud.labelObject = h.label.gameObject;
            h.hud.nextButtonObject = h.next.gameObject;
            h.hud.pageTextures = h.pages;
            Native.RunFrame();
            return h;
        }

        static void With(Action<Help> body, bool withPadScheme = false, bool withSticks = false)
        {
            Help h = Make(withPadScheme, withSticks);
            try { body(h); }
            finally { h.scene.Dispose(); }
        }

        static Texture Page(Help h) { return h.display.renderer.material.GetTexture(GameTexts.PageTextureProperty); }

        static bool OverlayUp(Help h)
        {
            bool up = h.hud.helpShown;
            Assert.AreEqual(up, h.overlay.renderer.enabled && h.display.renderer.enabled && h.label.renderer.enabled
                && h.next.enabledFlag && h.next.renderer.enabled && h.next.transform.GetChild(0).renderer.enabled,
                "every piece follows the overlay");
            return up;
        }

        static readonly string[][] s_Chains =
        {
            new[] { GameTexts.HelpPageA1, GameTexts.HelpPageA2, GameTexts.HelpPageA3, GameTexts.HelpPageA4 },
            new[] { GameTexts.HelpPageB1, GameTexts.HelpPageB2, GameTexts.HelpPageB3, GameTexts.HelpPageB4 },
            new[] { GameTexts.PracticeHelpPage, GameTexts.HelpPageC2, GameTexts.HelpPageC3 },
            new[] { GameTexts.HelpPageD1, GameTexts.HelpPageD2, GameTexts.HelpPageD3 },
            new[] { GameTexts.HelpPageE1, GameTexts.HelpPageE2 },
            new[] { GameTexts.HelpPageF1, GameTexts.HelpPageF2 },
            new[] { GameTexts.MilestoneHelpPage },
            new[] { GameTexts.PlayTimeHelpPage },
        };

        [Test]
        public void EveryChainPausesWhileUpAndLeavesThePauseAsItWas()
        {
            foreach (string[] chain in s_Chains)
            {
                foreach (bool pausedBefore in new[] { false, true })
                {
                    With(h =>
                    {
                        string what = chain[0] + (pausedBefore ? " over a paused game" : "");
                        if (pausedBefore)
                            h.scene.pause.TogglePauseQuiet();
                        h.hud.ShowHelpPage(chain[0], false);
                        for (int i = 0; i < chain.Length; i++)
                        {
                            Assert.IsTrue(OverlayUp(h), what + ": up on page " + i);
                            Assert.AreEqual(chain[i], h.hud.currentPage);
                            Assert.IsTrue(h.scene.pause.isPaused && Time.timeScale == 0f, what + ": paused on page " + i);
                            h.hud.NextHelpPage();
                        }
                        Assert.IsFalse(OverlayUp(h), what + ": closed after the last page");
                        bool single = chain.Length == 1;
                        Assert.AreEqual(single ? chain[0] : "", h.hud.currentPage, what + ": the page left behind");
                        Assert.AreEqual(pausedBefore, h.scene.pause.isPaused, what + ": paused exactly when it was before");
                        Assert.AreEqual(pausedBefore ? 0f : 1f, Time.timeScale, what);
                        Assert.AreEqual(chain.Length, h.hud.pagesAdvanced);
                    });
                }
            }
        }

        [Test]
        public void ARepeatedFirstPageOnlySetsTheCurrentPage()
        {
            With(h =>
            {
                h.hud.ShowHelpPage(GameTexts.HelpPageA1, false);
                h.hud.NextHelpPage();
                h.hud.NextHelpPage();
                h.hud.NextHelpPage();
                h.hud.NextHelpPage();
                Assert.IsFalse(OverlayUp(h) || h.scene.pause.isPaused, "chain A done");
                Assert.IsTrue(h.hud.WasShown(GameTexts.HelpPageA1) && h.hud.WasShown(GameTexts.HelpPageA2));
                h.hud.ShowHelpPage(GameTexts.HelpPageA1, false);
                Assert.AreEqual(GameTexts.HelpPageA1, h.hud.currentPage);
                Assert.IsFalse(OverlayUp(h) || h.scene.pause.isPaused, "nothing shows and nothing pauses");
                h.hud.ShowHelpPage(GameTexts.HelpPageA1, true);
                Assert.IsTrue(OverlayUp(h), "a forced request shows it again");
            });
        }

        // A fallen player opens no page (its level ends under the results panel), whatever asks
        // for it; a chain that was up when the player fell steps on to its end.
        [Test]
        public void AFallenPlayerOpensNoPageButAChainUpStepsToItsEnd()
        {
            With(h =>
            {
                h.scene.player.dead = true;
                foreach (string[] chain in s_Chains)
                {
                    h.hud.ShowHelpPage(chain[0], false);
                    Assert.IsFalse(OverlayUp(h) || h.scene.pause.isPaused, chain[0] + " stays closed");
                }
                h.hud.pagesAdvanced = 17;
                Native.RunFrame();
                Assert.IsFalse(OverlayUp(h), "nor does the milestone page");

                h.scene.player.dead = false;
                h.hud.ShowHelpPage(GameTexts.HelpPageB1, false);
                h.scene.player.dead = true;
                for (int i = 1; i < 4; i++)
                {
                    h.hud.NextHelpPage();
                    Assert.IsTrue(OverlayUp(h), "page " + i + " of the chain that was up");
                }
                h.hud.NextHelpPage();
                Assert.IsFalse(OverlayUp(h), "closed at its end");
            });
        }

        [Test]
        public void PagesSetTheirImagesAndClearTheLabelAsTheTableSays()
        {
            With(h =>
            {
                h.hud.ShowHelpPage(GameTexts.PracticeHelpPage, false);
                Assert.AreEqual(h.pages[7], Page(h), "the practice page's image");
                Assert.AreEqual("", h.label.Text, "it clears the label");
                h.label.Text = "KEPT";
                h.hud.ShowHelpPage(GameTexts.HelpPageC2, false);
                Assert.AreEqual(h.pages[8], Page(h));
                Assert.AreEqual("KEPT", h.label.Text, "the second page keeps the label");
                h.hud.ShowHelpPage(GameTexts.HelpPageB2, false);
                Assert.AreEqual(h.pages[8], Page(h), "without a pad scheme a pad page keeps the image");
                Assert.IsTrue(OverlayUp(h), "and still shows the overlay");
                h.hud.ShowHelpPage("NoSuchPage", false);
                Assert.AreEqual(h.pages[8], Page(h), "an unknown page keeps the image");
                h.hud.NextHelpPage();
                Assert.IsFalse(OverlayUp(h) || h.scene.pause.isPaused, "stepping from an unknown page closes");
                Assert.AreEqual("NoSuchPage", h.hud.currentPage);
            });
            With(h =>
            {
                h.hud.ShowHelpPage(GameTexts.HelpPageB2, false);
                Assert.AreEqual(h.pages[4], Page(h), "with a pad scheme and no pad: the second image");
            }, true);
        }

        [Test]
        public void TheSeventeenthStepBringsTheMilestonePageOnceAndPlayTimeCountsOnlyAfterIt()
        {
            With(h =>
            {
                for (int i = 0; i < 16; i++)
                    h.hud.NextHelpPage();
                Native.RunFrame();
                Assert.IsFalse(OverlayUp(h), "sixteen steps bring nothing");
                h.hud.playTime = 0f;
                PlayerFixture.Frames(3, 0.25);
                Assert.AreEqual(0f, h.hud.playTime, "play time waits for the milestone");
                h.hud.NextHelpPage();
                Native.RunFrame();
                Assert.AreEqual(GameTexts.MilestoneHelpPage, h.hud.currentPage);
                Assert.IsTrue(OverlayUp(h) && h.scene.pause.isPaused, "the milestone page pauses");
                h.hud.NextHelpPage();
                Assert.IsFalse(OverlayUp(h) || h.scene.pause.isPaused, "stepping away closes and resumes");
                Native.RunFrame();
                Assert.IsFalse(OverlayUp(h), "shown once only");

                // Blocked by the pause, the intermission and death; then counted up to the limit.
                h.hud.playTime = 0f;
                h.scene.pause.TogglePauseQuiet();
                PlayerFixture.Frames(2, 0.25);
                h.scene.pause.TogglePauseQuiet();
                IntermissionScreen menu = Native.AddScriptTo<IntermissionScreen>(h.scene.manager.transform);
                menu.hideAtStart = false;
                menu.showing = true;
                PlayerFixture.Frames(2, 0.25);
                menu.showing = false;
                h.scene.player.dead = true;
                PlayerFixture.Frames(2, 0.25);
                Assert.AreEqual(0f, h.hud.playTime, "no play time while paused, in the intermission or dead");
                h.scene.player.dead = false;
                h.hud.playTime = h.hud.playTimeLimit - 0.3f;
                PlayerFixture.Frames(1, 0.25);
                Assert.IsFalse(OverlayUp(h), "not yet over the limit");
                PlayerFixture.Frames(1, 0.25);
                Assert.AreEqual(GameTexts.PlayTimeHelpPage, h.hud.currentPage, "the first frame over the limit");
                Assert.IsTrue(OverlayUp(h) && h.hud.playTimePageShown);
            });
        }

        [Test]
        public void WithAPadSchemeTheSticksComeBackOnlyAtALaterUpdate()
        {
            With(h =>
            {
                h.hud.ShowHelpPage(GameTexts.HelpPageE1, false);
                Assert.IsTrue(h.left.hidden && h.right.hidden, "the overlay hides both sticks");
                h.hud.SetHelpShown(false);
                Assert.IsTrue(h.left.hidden && h.right.hidden, "closing leaves them as they are");
                Assert.IsTrue(h.hud.stickRefreshPending);
                for (int i = 0; i < 4 && h.hud.stickRefreshPending; i++)
                    Native.RunFrame();
                Assert.IsFalse(h.hud.stickRefreshPending, "a later update refreshes them");
                Assert.IsFalse(h.left.hidden || h.right.hidden, "and they show again");
            }, true, true);
            With(h =>
            {
                h.hud.ShowHelpPage(GameTexts.HelpPageE1, false);
                h.hud.NextHelpPage();
                h.hud.NextHelpPage();
                Assert.IsFalse(h.left.hidden || h.right.hidden, "without a pad scheme they come back at once");
            }, false, true);
        }

        [Test]
        public void TheNextButtonStepsOnReleaseTapAndReleaseOffOnly()
        {
            foreach (POINTER_INFO.EVENT_KIND kind in LevelLoopScene.AllEvents)
            {
                With(h =>
                {
                    h.hud.ShowHelpPage(GameTexts.HelpPageE1, false);
                    h.next.Press(kind);
                    bool acts = kind == POINTER_INFO.EVENT_KIND.Release || kind == POINTER_INFO.EVENT_KIND.Tap
                        || kind == POINTER_INFO.EVENT_KIND.ReleaseOff;
                    Assert.AreEqual(acts ? GameTexts.HelpPageE2 : GameTexts.HelpPageE1, h.hud.currentPage, "event " + kind);
                });
            }
        }
    }
}
