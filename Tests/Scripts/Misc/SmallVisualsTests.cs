// The small visual behaviours: the scale pulse, the splash fader, the height pin and the renderer
// switch.
using TalmarEngine;

namespace TalmarTests
{
    public class SmallVisualsTests
    {
        const string TintedShader =
            "Shader \"Tests/Tinted\" { Properties { _Color (\"Main\", Color) = (1, 1, 1, 1) } SubShader { Pass { } } }";

        // An object that draws (its renderer is enabled) with the behaviour T.
        static T OnDrawnObject<T>(string name) where T : MonoBehaviour
        {
            T behaviour = Native.AddScriptToNewGameObject<T>();
            behaviour.gameObject.name = name;
            PhysicsNative.AddTestRenderer(behaviour.gameObject);
            return behaviour;
        }

        [Test]
        public void APulseGoesFromOneToTwoAndBackInTwoSecondsAndAPulseDurationStopsIt()
        {
            ScalePulse pulse = OnDrawnObject<ScalePulse>("Label");
            pulse.startAtMin = true;
            Native.RunFrame();
            pulse.SetPulsing(true, false);
            // The bounds are reached within a frame of 1 s and 2 s.
            const double step = 1.0 / 64;
            double atMax = -1, backAtMin = -1;
            for (int frame = 1; frame <= 160 && backAtMin < 0; frame++)
            {
                PlayerFixture.Frames(1, step);
                float scale = pulse.transform.localScale.x;
                if (atMax < 0 && scale == 2f)
                    atMax = frame * step;
                if (atMax > 0 && scale == 1f)
                    backAtMin = frame * step;
            }
            Assert.IsTrue(atMax >= 1.0 && atMax <= 1.0 + step, "2 at " + atMax + " s");
            Assert.IsTrue(backAtMin >= 2.0 && backAtMin <= 2.0 + 2 * step, "back to 1 at " + backAtMin + " s");

            ScalePulse timed = OnDrawnObject<ScalePulse>("Badge");
            timed.startAtMin = true;
            timed.pulseDuration = 0.5f;
            Native.RunFrame();
            timed.SetPulsing(true, false);
            PlayerFixture.Frames(5, 0.125);
            Assert.IsFalse(timed.pulsing, "stopped after half a second");
            float left = timed.transform.localScale.x;
            PlayerFixture.Frames(4, 0.125);
            Assert.AreEqual(left, timed.transform.localScale.x, "and keeps its scale");

            timed.resetToMin = true;
            timed.SetPulsing(false, true);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), timed.transform.localScale, "a reset goes back to the minimum");
        }

        [Test]
        public void TheSplashIsFullAfterHalfASecondAndLoadsThreeSecondsLaterOnlyWithASwitchLevel()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            foreach (string switchLevel in new[] { "", "go" })
            {
                SplashFader fader = OnDrawnObject<SplashFader>("Splash " + switchLevel);
                fader.switchLevel = switchLevel;
                fader.nextLevel = "NoSuchSplashTarget";
                fader.renderer.material = new Material(TintedShader);
                // Frames of 1/8 s from the first (which starts the fader): full after 0.5 s, then held.
                PlayerFixture.Frames(3, 0.125);
                Assert.AreEqual(0.75f, fader.tint.a, "0.375 s");
                PlayerFixture.Frames(1, 0.125);
                Assert.AreEqual(1f, fader.tint.a, "full at 0.5 s");
                Assert.AreEqual(1f, fader.renderer.material.GetColor(GameTexts.GlowColorProperty).a);
                PlayerFixture.Frames(24, 0.125);
                Assert.IsTrue(fader.running, "holding for 3 s");
                Native.StartLogCapture();
                PlayerFixture.Frames(1, 0.125);
                string log = Native.TakeLog();
                if (switchLevel == "")
                {
                    Assert.IsFalse(fader.running, "without a switch level the fader stops");
                    Assert.IsFalse(log.Contains("NoSuchSplashTarget"), "and loads nothing: " + log);
                }
                else
                {
                    Assert.Contains("NoSuchSplashTarget", log, "the load is asked for");
                }
            }
        }

        [Test]
        public void AHeightPinHoldsAChildAtHeightOne()
        {
            GameObject parent = new GameObject("Carrier");
            parent.transform.position = new Vector3(3f, 7f, -2f);
            HeightPin pin = Native.AddScriptToNewGameObject<HeightPin>();
            pin.transform.parent = parent.transform;
            pin.transform.localPosition = new Vector3(1f, 2f, 0f);
            Native.RunFrame();
            Assert.AreEqual(new Vector3(4f, 1f, -2f), pin.transform.position);
        }

        [Test]
        public void ARendererSwitchReachesTheWholeHierarchyOrOnlyItsOwnRenderer()
        {
            foreach (bool whole in new[] { true, false })
            {
                RendererSwitch root = OnDrawnObject<RendererSwitch>("Root");
                GameObject child = new GameObject("Child");
                PhysicsNative.AddTestRenderer(child);
                child.transform.parent = root.transform;
                root.visible = false;
                root.wholeHierarchy = whole;
                Native.RunFrame();
                Assert.IsFalse(root.renderer.enabled);
                Assert.AreEqual(!whole, child.renderer.enabled, whole ? "the child is hidden too" : "the child keeps its renderer");
            }
        }
    }
}
