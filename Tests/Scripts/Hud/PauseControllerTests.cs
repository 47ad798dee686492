// The pause controller: the kept time scale, its guards, the pause lock, the swap button's press,
// the menu it shows, the loads that leave time running, and a level that lacks the menu's pieces;
// what halts play.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class PauseControllerTests
    {
        class Menu
        {
            public LevelLoopScene scene;
            public ControlProbe pauseButton, resumeButton, quitButton, menuButton, restartButton, swapButton;
            public GameObject backdrop;
        }

        // The pause object with every button of the menu, the backdrop, and the pause controller's
        // start-up run.
        static Menu MakeMenu()
        {
            var m = new Menu();
            m.scene = new LevelLoopScene();
            m.pauseButton = m.scene.Button("Pause Button", GameTags.PauseButtonTag);
            m.resumeButton = m.scene.Button("Resume Button", GameTags.ResumeButtonTag);
            m.quitButton = m.scene.Button("Quit Button", GameTags.QuitButtonTag);
            m.menuButton = m.scene.Button("Menu Button", GameTags.MenuButtonTag);
            m.restartButton = m.scene.Button("Restart Button", GameTags.RestartButtonTag);
            m.swapButton = m.scene.Button("Swap Button", GameTags.SwapButtonTag);
            m.backdrop = m.scene.Plain("Pause Backdrop", GameTags.PauseBackdropTag);
            Native.RunFrame();
            return m;
        }

        static void With(Action<Menu> body)
        {
            Menu m = MakeMenu();
            try { body(m); }
            finally { m.scene.Dispose(); }
        }

        static bool MenuShown(Menu m)
        {
            bool resume = m.resumeButton.enabledFlag && m.resumeButton.renderer.enabled
                && m.resumeButton.transform.GetChild(0).renderer.enabled;
            bool quit = m.quitButton.enabledFlag && m.quitButton.renderer.enabled;
            Assert.AreEqual(resume, quit, "the two menu buttons go together");
            Assert.AreEqual(resume, m.backdrop.renderer.enabled, "and the backdrop with them");
            return resume;
        }

        [Test]
        public void PausingKeepsTheTimeScaleInForceAndResumingGivesItBack()
        {
            With(m =>
            {
                Assert.IsTrue(m.pauseButton.HasDelegates && m.resumeButton.HasDelegates && m.swapButton.HasDelegates, "the handlers are wired");
                Assert.IsFalse(MenuShown(m), "the menu starts hidden");
                foreach (float scale in new[] { 1f, 0.3f })
                {
                    Time.timeScale = scale;
                    m.pauseButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                    Assert.IsTrue(m.scene.pause.isPaused && MenuShown(m), "paused with its menu at " + scale);
                    Assert.AreEqual(0f, Time.timeScale);
                    Assert.AreEqual(scale, m.scene.pause.savedTimeScale);
                    m.resumeButton.Press(POINTER_INFO.EVENT_KIND.Release);
                    Assert.IsFalse(m.scene.pause.isPaused || MenuShown(m), "resumed");
                    Assert.AreEqual(scale, Time.timeScale, "the scale from before the pause comes back");
                }
            });
        }

        [Test]
        public void TheButtonsActOnReleaseTapAndReleaseOffAndTheSwapOnThePressOnly()
        {
            foreach (POINTER_INFO.EVENT_KIND kind in LevelLoopScene.AllEvents)
            {
                With(m =>
                {
                    bool acts = kind == POINTER_INFO.EVENT_KIND.Release || kind == POINTER_INFO.EVENT_KIND.Tap
                        || kind == POINTER_INFO.EVENT_KIND.ReleaseOff;
                    m.pauseButton.Press(kind);
                    Assert.AreEqual(acts, m.scene.pause.isPaused, "the pause button on event " + kind);
                    if (acts)
                        m.scene.pause.TogglePause();
                    GameController player = m.scene.player;
                    player.weaponSlots[0] = m.scene.Plain("First", null);
                    player.weaponSlots[1] = m.scene.Plain("Second", null);
                    GameObject first = player.weaponSlots[0];
                    m.swapButton.Press(kind);
                    Assert.AreEqual(kind == POINTER_INFO.EVENT_KIND.Press, player.weaponSlots[0] != first, "the swap button on event " + kind);
                });
            }
        }

        // (the guard, set up on the scene)
        static readonly Action<Menu>[] s_Guards =
        {
            m => Native.AddScriptTo<IntermissionScreen>(m.scene.manager.transform).showing = true,
            m => m.scene.player.dead = true,
            m => Native.AddScriptTo<HudController>(m.scene.manager.transform).helpShown = true,
        };

        [Test]
        public void TheIntermissionDeathAndHelpGuardsBlockPauseAndResumeButQuitStillLoads()
        {
            for (int g = 0; g < s_Guards.Length; g++)
            {
                foreach (bool pausedFirst in new[] { false, true })
                {
                    With(m =>
                    {
                        if (pausedFirst)
                            m.pauseButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                        s_Guards[g](m);
                        string what = "guard " + g + (pausedFirst ? " while paused" : " while running");
                        m.pauseButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                        m.resumeButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                        Assert.AreEqual(pausedFirst, m.scene.pause.isPaused, what + ": nothing toggles");
                        Assert.AreEqual(pausedFirst ? 0f : 1f, Time.timeScale, what);
                        Native.StartLogCapture();
                        m.quitButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                        string log = Native.TakeLog();
                        Assert.IsTrue(log.Contains("'" + GameTexts.MenuLevelName + "'"), what + ": quit asks for the menu level: " + log);
                        Assert.IsFalse(m.scene.pause.isPaused, what + ": and never loads it paused");
                        Assert.AreEqual(1f, Time.timeScale, what);
                    });
                }
            }
        }

        [Test]
        public void ALockStopsOnlyThePauseButton()
        {
            With(m =>
            {
                GameObject lockObject = m.scene.Plain("Lock", GameTags.PauseLockTag);
                Native.AddScriptTo<PauseLock>(lockObject.transform).locked = true;
                m.scene.pause.pauseLockObject = lockObject;
                m.pauseButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                Assert.IsFalse(m.scene.pause.isPaused, "the locked pause button does nothing");
                m.scene.pause.TogglePauseQuiet();
                Assert.IsTrue(m.scene.pause.isPaused && Time.timeScale == 0f, "the quiet toggle still pauses");
                Assert.IsFalse(MenuShown(m), "without the menu");
                m.resumeButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                Assert.IsFalse(m.scene.pause.isPaused, "the resume button still works");
                Assert.AreEqual(1f, Time.timeScale);
            });
        }

        [Test]
        public void MenuAndRestartWhilePausedLoadWithTheTimeRunning()
        {
            foreach (bool restart in new[] { false, true })
            {
                With(m =>
                {
                    m.pauseButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                    Assert.AreEqual(0f, Time.timeScale);
                    Native.StartLogCapture();
                    (restart ? m.restartButton : m.menuButton).Press(POINTER_INFO.EVENT_KIND.Tap);
                    Native.TakeLog();
                    Assert.AreEqual(1f, Time.timeScale, (restart ? "restart" : "menu") + ": the scale kept before the pause");
                    Assert.IsFalse(m.scene.pause.isPaused, "no longer paused");
                });
            }
        }

        [Test]
        public void ALevelWithoutTheMenuOrThePlayerSaysSoOnceAndTogglesAllTheSame()
        {
            var scene = new LevelLoopScene(true, false);
            try
            {
                ControlProbe pauseButton = scene.Button("Pause Button", GameTags.PauseButtonTag);
                Native.StartLogCapture();
                Native.RunFrame();
                string log = Native.TakeLog();
                foreach (string missing in new[] { "quit button", "resume button", "pause backdrop", "player" })
                    Assert.IsTrue(log.Contains("no " + missing), "start-up names the missing " + missing + ": " + log);
                Native.StartLogCapture();
                pauseButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                Assert.IsTrue(scene.pause.isPaused && Time.timeScale == 0f, "the pause button pauses without a menu");
                pauseButton.Press(POINTER_INFO.EVENT_KIND.Tap);
                Native.RunFrame();
                Assert.IsFalse(scene.pause.isPaused);
                Assert.AreEqual("", Native.TakeLog(), "and nothing more is logged");
            }
            finally
            {
                scene.Dispose();
            }
        }

        // The level's buttons are the kit's push buttons: a tap that reaches a real pause button
        // pauses at once (no wait for an Active transition while game time stands still), the
        // resume button takes taps only while the menu is up, and its tap resumes.
        [Test]
        public void TheKitsPushButtonsDriveThePauseMenuWhileTimeStandsStill()
        {
            var scene = new LevelLoopScene();
            try
            {
                Func<string, string, UIPushButton> make = (name, tag) =>
                {
                    UIPushButton button = UIPushButton.Create(name, Vector3.zero);
                    scene.Keep(button.gameObject);
                    button.gameObject.tag = tag;
                    button.Start();
                    button.Resize(60f, 60f);
                    return button;
                };
                UIPushButton pause = make("Pause Button", GameTags.PauseButtonTag);
                UIPushButton resume = make("Resume Button", GameTags.ResumeButtonTag);
                UIPushButton quit = make("Quit Button", GameTags.QuitButtonTag);
                scene.Plain("Pause Backdrop", GameTags.PauseBackdropTag);
                Native.RunFrame();
                Assert.IsFalse(resume.inputEnabled || quit.inputEnabled, "the menu's buttons start disabled");
                Assert.IsFalse(resume.renderer.enabled, "and unseen");

                resume.OnInput(ControlFixture.Record(POINTER_INFO.EVENT_KIND.Press));
                resume.OnInput(ControlFixture.Record(POINTER_INFO.EVENT_KIND.Tap));
                Assert.IsFalse(scene.pause.isPaused, "a disabled resume button does nothing");

                pause.OnInput(ControlFixture.Record(POINTER_INFO.EVENT_KIND.Press));
                pause.OnInput(ControlFixture.Record(POINTER_INFO.EVENT_KIND.Tap));
                Assert.IsTrue(scene.pause.isPaused && Time.timeScale == 0f, "the pause button's tap pauses");
                Assert.IsTrue(resume.inputEnabled && resume.renderer.enabled && quit.inputEnabled, "the menu is up");
                Assert.IsFalse(resume.waitForActiveTransition || pause.waitForActiveTransition);

                Native.RunFrame();
                resume.OnInput(ControlFixture.Record(POINTER_INFO.EVENT_KIND.Press));
                resume.OnInput(ControlFixture.Record(POINTER_INFO.EVENT_KIND.Tap));
                Assert.IsFalse(scene.pause.isPaused, "the resume button's tap resumes while time stands still");
                Assert.AreEqual(1f, Time.timeScale);
                Assert.IsFalse(resume.inputEnabled || resume.renderer.enabled, "and the menu goes away");
            }
            finally
            {
                scene.Dispose();
            }
        }
    }

    public class PlayHaltTests
    {
        static T On<T>(string name) where T : MonoBehaviour
        {
            var holder = new GameObject(name);
            holder.active = false;
            return Native.AddScriptTo<T>(holder.transform);
        }

        // Each of the three halts play on its own; objects that are missing or lack their
        // component halt nothing.
        [Test]
        public void PlayHaltsWhileThePlayerIsDeadTheGameIsPausedOrTheScreenShows()
        {
            GameController player = On<GameController>("Player");
            PauseController pause = On<PauseController>("Pause");
            IntermissionScreen screen = On<IntermissionScreen>("Level");
            for (int row = 0; row < 8; row++)
            {
                player.dead = (row & 1) != 0;
                pause.isPaused = (row & 2) != 0;
                screen.showing = (row & 4) != 0;
                string what = "dead " + player.dead + ", paused " + pause.isPaused + ", shown " + screen.showing;
                Assert.AreEqual(row != 0, PlayHalt.Halted(player.gameObject, pause.gameObject, screen.gameObject), what);
            }
            GameObject bare = new GameObject("Bare");
            bare.active = false;
            Assert.IsFalse(PlayHalt.Halted(null, null, null), "no objects");
            Assert.IsFalse(PlayHalt.Halted(bare, bare, bare), "objects without the components");
        }
    }
}
