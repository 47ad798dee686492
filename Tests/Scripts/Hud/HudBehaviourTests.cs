// The repair hint over a hierarchy of sprites and kit controls, the HUD fire button, and the small
// display behaviours: the spinning pulse, the platform filter, the movie loading screen and the
// renderer hider.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class RepairHintTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        class Hint
        {
            public LevelLoopScene scene;
            public RepairHint hint;
            public AtlasSprite sprite, nestedSprite;
            public ControlProbe control, nestedControl;
            public GameObject plain;
            public Barricade barricade;
        }

        // The hint's own sprite with a five-frame progress clip, a child control, a plain child and,
        // below the control, a further sprite and control.
        static Hint Make()
        {
            var h = new Hint();
            h.scene = new LevelLoopScene();
            h.sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Progress", 5, 0f));
            h.hint = Native.AddScriptTo<RepairHint>(h.sprite.transform);
            h.control = h.scene.Button("Hint Control", null);
            Native.SetParent(h.control.transform, h.sprite.transform);
            h.plain = h.scene.Plain("Hint Plate", null);
            Native.SetParent(h.plain.transform, h.sprite.transform);
            h.nestedSprite = AtlasFixture.Sprite(AtlasFixture.Clip("Still", 1, 0f));
            Native.SetParent(h.nestedSprite.transform, h.control.transform);
            h.nestedControl = Native.AddScriptTo<ControlProbe>(h.nestedSprite.transform);
            GameObject zone = h.scene.Plain("Barricade", null);
            h.barricade = Native.AddScriptTo<Barricade>(zone.transform);
            h.barricade.maxHealth = 50f;
            h.barricade.broken = true;
            h.hint.SetWatchedObject(zone);
            Native.RunFrame();
            return h;
        }

        static void With(Action<Hint> body)
        {
            Hint h = Make();
            try { body(h); }
            finally { h.scene.Dispose(); }
        }

        // Every piece of the hierarchy shows as the hint does.
        static bool Shown(Hint h)
        {
            bool shown = h.hint.visible;
            Assert.AreEqual(shown, !h.sprite.IsHidden() && !h.nestedSprite.IsHidden(), "the sprites follow");
            Assert.AreEqual(shown, h.control.enabledFlag && h.nestedControl.enabledFlag, "the controls follow");
            Assert.AreEqual(shown, h.plain.renderer.enabled && h.control.renderer.enabled
                && h.control.transform.GetChild(0).renderer.enabled, "the renderers follow");
            return shown;
        }

        // (the blocking state set on the scene, whether the hint then shows)
        static readonly object[][] s_States =
        {
            new object[] { (Action<Hint>)(h => { }), true },
            new object[] { (Action<Hint>)(h => h.barricade.broken = false), false },
            new object[] { (Action<Hint>)(h => h.hint.SetWatchedObject(null)), false },
            new object[] { (Action<Hint>)(h => h.scene.player.dead = true), false },
            new object[] { (Action<Hint>)(h => h.scene.pause.isPaused = true), false },
            new object[] { (Action<Hint>)(h => Native.AddScriptTo<IntermissionScreen>(h.scene.manager.transform).showing = true), false },
            new object[] { (Action<Hint>)(h => { h.hint.pauseObject = null; h.hint.playerObject = null; h.hint.managerObject = null; }), true },
        };

        [Test]
        public void TheHintShowsOnlyAtABrokenBarricadeWhilePlayRunsAndTheWholeTreeFollows()
        {
            Hint first = Make();
            try
            {
                Assert.IsFalse(Shown(first), "hidden after its first frame");
            }
            finally { first.scene.Dispose(); }
            for (int i = 0; i < s_States.Length; i++)
            {
                With(h =>
                {
                    ((Action<Hint>)s_States[i][0])(h);
                    h.hint.Evaluate();
                    Assert.AreEqual((bool)s_States[i][1], Shown(h), "state " + i);
                    h.hint.Hide();
                    Assert.IsFalse(Shown(h), "state " + i + " hidden again");
                });
            }
        }

        [Test]
        public void ARepairedBarricadeHidesTheHintTheNextFrameAndTheProgressPicksTheFrame()
        {
            With(h =>
            {
                h.hint.Evaluate();
                // (repair progress of 50, frame shown)
                float[][] progress = { new[] { 0f, 0f }, new[] { 12.4f, 0f }, new[] { 12.5f, 1f }, new[] { 37.6f, 3f }, new[] { 50f, 4f } };
                foreach (float[] p in progress)
                {
                    h.barricade.repairProgress = p[0];
                    Native.RunFrame();
                    Assert.AreEqual((int)p[1], AtlasFixture.Shown(h.sprite), "progress " + p[0]);
                }
                h.barricade.broken = false;
                Native.RunFrame();
                Assert.IsFalse(Shown(h), "repaired: hidden the next frame");
            });
        }
    }

    public class HudFireButtonTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        static void With(Action<LevelLoopScene, HudFireButton, AtlasSprite, ControlProbe> body)
        {
            var scene = new LevelLoopScene();
            try
            {
                Native.AddScriptTo<HudStatus>(scene.Plain("Hud", GameTags.HudTag).transform);
                AtlasSprite sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Face", 1, 0f));
                ControlProbe control = Native.AddScriptTo<ControlProbe>(sprite.transform);
                HudFireButton button = Native.AddScriptTo<HudFireButton>(sprite.transform);
                Native.RunFrame();
                body(scene, button, sprite, control);
            }
            finally { scene.Dispose(); }
        }

        [Test]
        public void TheButtonFiresOnReleaseTapAndReleaseOffOnly()
        {
            foreach (POINTER_INFO.EVENT_KIND kind in LevelLoopScene.AllEvents)
            {
                With((scene, button, sprite, control) =>
                {
                    GameController player = PlayerFixture.StartedPlayer(1);
                    scene.Keep(player.gameObject);
                    button.playerObject = player.gameObject;
                    PlayerGun gun = player.weaponSlots[0].GetComponent<PlayerGun>();
                    gun.owner = null;
                    player.fireTimer = 1e6f;
                    control.Press(kind);
                    bool acts = kind == POINTER_INFO.EVENT_KIND.Release || kind == POINTER_INFO.EVENT_KIND.Tap
                        || kind == POINTER_INFO.EVENT_KIND.ReleaseOff;
                    Assert.AreEqual(acts, gun.owner == player.gameObject, "event " + kind + " reaches the gun");
                });
            }
        }

        [Test]
        public void EachTapFiresAShotAlsoWithAGunThatWindsUpWhileItsFireIsHeld()
        {
            With((scene, button, sprite, control) =>
            {
                GameController player = PlayerFixture.StartedPlayer(1);
                scene.Keep(player.gameObject);
                button.playerObject = player.gameObject;
                PlayerGun gun = player.weaponSlots[0].GetComponent<PlayerGun>();
                gun.windUpPrefab = scene.Plain("WindUp", null);
                gun.projectilePrefab = scene.Plain("Shot", null);
                gun.roundsLoaded = 30;
                for (int tap = 1; tap <= 3; tap++)
                {
                    gun.shotClock = 10f;
                    player.fireTimer = 1e6f;
                    control.Press(POINTER_INFO.EVENT_KIND.Tap);
                    Assert.AreEqual(30 - tap, gun.roundsLoaded, "tap " + tap + " fires one shot");
                }
            });
        }

        // (the state set on the scene, whether the button shows)
        static readonly object[][] s_States =
        {
            new object[] { (Action<LevelLoopScene>)(s => { }), true },
            new object[] { (Action<LevelLoopScene>)(s => s.pause.isPaused = true), false },
            new object[] { (Action<LevelLoopScene>)(s => s.player.dead = true), false },
            new object[] { (Action<LevelLoopScene>)(s => GameObject.FindWithTag(GameTags.HudTag).GetComponent<HudStatus>().hidden = true), false },
            new object[] { (Action<LevelLoopScene>)(s => { var m = Native.AddScriptTo<IntermissionScreen>(s.manager.transform); m.hideAtStart = false; m.showing = true; }), false },
        };

        [Test]
        public void TheButtonShowsOnlyWhilePlayRuns()
        {
            for (int i = 0; i < s_States.Length; i++)
            {
                With((scene, button, sprite, control) =>
                {
                    Assert.IsTrue(Math.Abs(sprite.transform.position.y - 0.3f) < 1e-5f, "raised at start");
                    ((Action<LevelLoopScene>)s_States[i][0])(scene);
                    button.UpdateFireButton();
                    Assert.AreEqual((bool)s_States[i][1], !sprite.IsHidden(), "state " + i);
                });
            }
        }
    }

    public class SmallDisplayTests
    {
        static bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude < 2e-3f; }

        [Test]
        public void TheSpinningPulseStartsFromItsRestScaleAndPulsesOnTheRealClock()
        {
            GameObject go = new GameObject("Pulse");
            try
            {
                go.transform.localScale = new Vector3(2f, 2f, 2f);
                Native.AddScriptTo<SpinningPulse>(go.transform);
                Native.StepTime(0.02);
                Assert.IsTrue(Near(go.transform.localScale, Vector3.one), "reset to (1, 1, 1): " + go.transform.localScale);
                Vector3 biggest = Vector3.zero, smallest = new Vector3(9f, 9f, 9f);
                float yaw = go.transform.eulerAngles.y;
                Time.timeScale = 0f;
                for (int i = 0; i < 40; i++)
                {
                    Native.StepTime(0.05);
                    Vector3 s = go.transform.localScale;
                    if (s.x > biggest.x) biggest = s;
                    if (s.x < smallest.x) smallest = s;
                }
                Assert.IsTrue(Near(biggest, new Vector3(1.15f, 1.15f, 1.15f)), "pulses up to 1.15 while paused: " + biggest);
                Assert.IsTrue(smallest.x > 0.999f, "never below the rest scale: " + smallest);
                Assert.IsTrue(Math.Abs(yaw - go.transform.eulerAngles.y) < 1e-3f, "no spin while the game time stands");
                Time.timeScale = 1f;
                Native.StepTime(0.25);
                Native.StepTime(0.25);
                float turned = Mathf.DeltaAngle(yaw, go.transform.eulerAngles.y);
                Assert.IsTrue(Math.Abs(0.5f * 57.29578f - Math.Abs(turned)) < 0.5f, "one radian a second of game time: " + turned);
            }
            finally
            {
                Time.timeScale = 1f;
                Object.DestroyImmediate(go);
                Native.StepTime(-1);
            }
        }

        // (keepObject, removeOnMatch, platform code, removed)
        static readonly object[][] s_Filters =
        {
            new object[] { true, true, 3, false }, new object[] { true, false, 8, false },
            new object[] { false, false, 8, true }, new object[] { false, true, 8, false },
            new object[] { false, true, 5, true }, new object[] { false, false, 3, false },
        };

        [Test]
        public void ThePlatformFilterRemovesItsObjectAsItsTwoFlagsSay()
        {
            foreach (object[] c in s_Filters)
            {
                GameObject manager = PlayerFixture.Tagged("Manager", GameTags.ManagerTag);
                Native.AddScriptTo<PlatformScreenInfo>(manager.transform);
                GameObject go = new GameObject("Filtered");
                try
                {
                    Native.SetPlatform((int)c[2]);
                    var filter = Native.AddScriptTo<PlatformObjectFilter>(go.transform);
                    filter.keepObject = (bool)c[0];
                    filter.removeOnMatch = (bool)c[1];
                    Native.RunFrame();
                    Native.RunFrame();
                    Assert.AreEqual((bool)c[3], !go, "keep " + c[0] + ", on match " + c[1] + ", platform " + c[2]);
                }
                finally
                {
                    Native.SetPlatform(-1);
                    if (go)
                        Object.DestroyImmediate(go);
                    Object.DestroyImmediate(manager);
                }
            }
            GameObject lonely = new GameObject("Filtered alone");
            Native.AddScriptTo<PlatformObjectFilter>(lonely.transform);
            Native.RunFrame();
            Native.RunFrame();
            Assert.IsTrue(lonely, "without a manager nothing is removed");
            Object.DestroyImmediate(lonely);
        }

        static int Loads(string log, string level)
        {
            int count = 0;
            for (int at = log.IndexOf("'" + level + "'"); at >= 0; at = log.IndexOf("'" + level + "'", at + 1))
                count++;
            return count;
        }

        [Test]
        public void ALoadIfIdleAfterThePlayedMovieStartsNoSecondLoad()
        {
            // (the calls, the loads they start)
            object[][] cases =
            {
                new object[] { new[] { "play", "idle" }, 1 },
                new object[] { new[] { "play", "play" }, 2 },
                new object[] { new[] { "idle", "idle" }, 1 },
            };
            foreach (object[] c in cases)
            {
                var screen = Native.AddScriptToNewGameObject<MovieLoadingScreen>();
                try
                {
                    screen.levelName = "NoSuchLevelToLoad";
                    screen.movieName = "intro";
                    Native.StartLogCapture();
                    foreach (string call in (string[])c[0])
                    {
                        if (call == "play")
                            screen.PlayMovieAndLoad();
                        else
                            screen.LoadIfIdle();
                        Assert.IsTrue(screen.loading, "the first step runs at once");
                    }
                    Native.RunFrame();
                    Assert.AreEqual((int)c[1], Loads(Native.TakeLog(), screen.levelName), string.Join(", ", (string[])c[0]));
                }
                finally
                {
                    Object.DestroyImmediate(screen.gameObject);
                }
            }
        }

        [Test]
        public void TheRendererHiderSetsItsRendererAtStartAndRemovesItsObjectOnRequest()
        {
            foreach (bool visible in new[] { true, false })
            {
                GameObject go = TextFixture.Holder("Hidden");
                var hider = Native.AddScriptTo<RendererHider>(go.transform);
                hider.startVisible = visible;
                Native.RunFrame();
                Assert.AreEqual(visible, go.renderer.enabled);
                hider.DestroySelf();
                Assert.IsTrue(go, "still there until the frame ends");
                Native.RunFrame();
                Assert.IsFalse(go, "removed at the end of the frame");
            }
        }
    }
}
