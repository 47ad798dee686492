// The animation kinds: value tweens (position, scale, screen position, volume, pitch), rotation,
// colours and alpha, the eight disturbances and the clip blend, each through its Launch factories
// or its start from a transition's settings record.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class ValueTweenKindTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void RelativeScaleMultipliesAndRelativePositionAdds()
        {
            GameObject go = AnimFixture.Object("Scaled", new Vector3(3f, 1f, 1f));
            go.transform.localScale = new Vector3(3f, 1f, 1f);
            LocalScaleAnim.Launch(go, VexAnimation.VALUE_MODE.Relative, new Vector3(2f, 2f, 2f), null, 0.25f, 0f, null, null);
            LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Relative, new Vector3(2f, 2f, 2f), null, 0.25f, 0f, null, null);
            AnimFixture.Frames(1);
            AnimFixture.Near(new Vector3(4.5f, 1.5f, 1.5f), go.transform.localScale, "scale half way");
            AnimFixture.Frames(1);
            AnimFixture.Near(new Vector3(6f, 2f, 2f), go.transform.localScale, "scale end");
            AnimFixture.Near(new Vector3(5f, 3f, 3f), go.transform.localPosition, "position end");
        }

        [Test]
        public void VolumeFallsLinearlyToExactlyZeroAndAudioAnimationsAreTheSourcesNotTheObjects()
        {
            GameObject go = AnimFixture.Object("Speaker", Vector3.zero);
            AudioSource source = (AudioSource)go.AddComponent(typeof(AudioSource));
            source.volume = 1f;
            source.pitch = 1f;
            AudioVolumeAnim volume = AudioVolumeAnim.Launch(source, VexAnimation.VALUE_MODE.Absolute, 0f, VexAnimation.Linear, 2f, 0f, null, null);
            AudioPitchAnim pitch = AudioPitchAnim.Launch(source, VexAnimation.VALUE_MODE.Relative, 0.5f, VexAnimation.Linear, 4f, 0f, null, null);
            AnimFixture.Frames(8);
            AnimFixture.Near(0.5f, source.volume, "volume at 1 s");
            AnimFixture.Near(1.125f, source.pitch, "pitch at 1 s");
            AnimationRunner.Instance.StopSubject(go);
            Assert.IsTrue(volume.running && pitch.running, "the game object is not the audio animations' subject");
            AnimFixture.Frames(8);
            Assert.AreEqual(0f, source.volume, "exactly 0 at the end");
            AnimationRunner.Instance.StopSubject(source);
            Assert.IsFalse(pitch.running, "stopped by its source");
        }

        [Test]
        public void AnEndlessVolumeRestartsOnAFreshInstanceAndRunsBackAndForthOnAPooledOne()
        {
            GameObject go = AnimFixture.Object("Speaker", Vector3.zero);
            AudioSource source = (AudioSource)go.AddComponent(typeof(AudioSource));
            source.volume = 0f;
            var fresh = (AudioVolumeAnim)AnimationRunner.CreateAnimation(VexAnimation.ANIM_TYPE.AudioVolume);
            fresh.Begin(source, VexAnimation.VALUE_MODE.Absolute, 0f, 1f, null, -0.5f, 0f, null, null);
            AnimFixture.Frames(5);
            AnimFixture.Near(0.25f, source.volume, "restarted from 0");
            AnimationRunner.Instance.StopAnimation(fresh);
            AudioVolumeAnim pooled = AudioVolumeAnim.Launch(source, VexAnimation.VALUE_MODE.Absolute, 0f, 1f, null, -0.5f, 0f, null, null);
            Assert.IsTrue(pooled == fresh && pooled.pingPong, "the pool hands it back with ping-pong on");
            AnimFixture.Frames(5);
            AnimFixture.Near(0.75f, source.volume, "on its way back");
        }

        [Test]
        public void ScreenPositionMovesThePlacementAndRefusesAnObjectWithoutOne()
        {
            GameObject bare = AnimFixture.Object("Bare label", Vector3.zero);
            Native.StartLogCapture();
            ScreenPositionAnim refused = ScreenPositionAnim.Launch(bare, VexAnimation.VALUE_MODE.Absolute, Vector3.one, null, 1f, 0f, null, null);
            var settings = new AnimSettings(null) { vector1 = Vector3.one, duration = 1f };
            bool begun = AnimationRunner.CreateAnimation(VexAnimation.ANIM_TYPE.ScreenPosition).Begin(bare, settings);
            string log = Native.TakeLog();
            Assert.IsFalse(refused.running || begun, "nothing starts");
            Assert.Contains(ScreenPositionAnim.NoPlacementText + "Bare label", log, "the error names the object");

            GameObject placed = AnimFixture.Object("Placed", Vector3.zero);
            ScreenPlacement placement = (ScreenPlacement)placed.AddComponent(typeof(ScreenPlacement));
            placement.screenOffset = new Vector3(10f, 10f, 2f);
            ScreenPositionAnim.Launch(placed, VexAnimation.VALUE_MODE.Explicit, new Vector3(0f, 0f, 2f), new Vector3(40f, 0f, 2f), null, 0.25f, 0f, null, null);
            AnimFixture.Near(new Vector3(0f, 0f, 2f), placement.screenOffset, "the offset is set at once");
            AnimFixture.Frames(1);
            AnimFixture.Near(new Vector3(20f, 0f, 2f), placement.screenOffset, "half way");
            AnimFixture.Frames(1);
            AnimFixture.Near(new Vector3(40f, 0f, 2f), placement.screenOffset, "the end");
        }
    }

    public class RotationKindTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        static float AngleY(Transform t) { return Quaternion.Angle(Quaternion.identity, t.localRotation); }

        [Test]
        public void AbsoluteTurnIsHalfWayAtHalfTimeAndExactAtTheEnd()
        {
            GameObject go = AnimFixture.Object("Turner", Vector3.zero);
            LocalRotationAnim.Launch(go, VexAnimation.VALUE_MODE.Absolute, Vector3.zero, new Vector3(0f, 90f, 0f), VexAnimation.Linear, 1f, 0f, null, null);
            AnimFixture.Frames(4);
            AnimFixture.Near(45f, AngleY(go.transform), "45 degrees at 0.5 s", 1e-2f);
            AnimFixture.Frames(4);
            Quaternion want = Quaternion.Euler(0f, 90f, 0f), got = go.transform.localRotation;
            Assert.IsTrue(Math.Abs(Quaternion.Dot(want, got)) > 1f - 1e-6f, "exactly the end rotation: " + got);
        }

        [Test]
        public void AZeroRelativeTurnCallsTheEasingOncePerStepAsATick()
        {
            GameObject go = AnimFixture.Object("Ticker", Vector3.zero);
            go.transform.localRotation = Quaternion.Euler(10f, 20f, 30f);
            Quaternion before = go.transform.localRotation;
            var calls = new List<string>();
            int done = 0;
            EasingFunction tick = (t, b, c, d) => { calls.Add(b + "," + c + "," + d); return b; };
            LocalRotationAnim.Launch(go, VexAnimation.VALUE_MODE.Relative, Vector3.zero, tick, 0.5f, 0f, null, a => done++);
            AnimFixture.Frames(5);
            Assert.AreEqual("0,1,0.5 0,1,0.5 0,1,0.5", string.Join(" ", calls.ToArray()), "one call per step with (t, 0, 1, d)");
            Assert.AreEqual(1, done, "completed when the duration passed");
            Assert.IsTrue(Math.Abs(Quaternion.Dot(before, go.transform.localRotation)) > 1f - 1e-6f, "the rotation stays");
        }

        [Test]
        public void FourCyclesOfAnEndlessRelativeQuarterTurnComeBackToTheStart()
        {
            GameObject go = AnimFixture.Object("Spinner", Vector3.zero);
            go.transform.localRotation = Quaternion.Euler(0f, 30f, 0f);
            LocalRotationAnim anim = (LocalRotationAnim)AnimationRunner.Instance.GetAnimation(VexAnimation.ANIM_TYPE.LocalRotation);
            anim.pingPong = false;
            anim.Begin(go, VexAnimation.VALUE_MODE.Relative, new Vector3(0f, 90f, 0f), VexAnimation.Linear, -0.5f, 0f, null, null);
            AnimFixture.Frames(2);
            AnimFixture.Near(75f, go.transform.localEulerAngles.y, "half the first quarter", 1e-2f);
            AnimFixture.Frames(14);
            Quaternion start = Quaternion.Euler(0f, 30f, 0f), got = go.transform.localRotation;
            Assert.IsTrue(Math.Abs(Quaternion.Dot(start, got)) > 1f - 1e-4f, "four quarter turns later: " + got.eulerAngles);
            float norm = Mathf.Sqrt(got.x * got.x + got.y * got.y + got.z * got.z + got.w * got.w);
            AnimFixture.Near(1f, norm, "still a unit rotation");
            AnimFixture.Near(1f, Mathf.Sqrt(Quaternion.Dot(anim.end, anim.end)), "its end too");
        }
    }

    public class ColorKindTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            SpriteFixture.DestroyAll();
        }

        static void Near(Color want, Color got, string what)
        {
            Assert.IsTrue(Math.Abs(want.r - got.r) + Math.Abs(want.g - got.g) + Math.Abs(want.b - got.b) + Math.Abs(want.a - got.a) < 1e-4f,
                          what + ": expected " + want + ", got " + got);
        }

        [Test]
        public void SpriteColourIsHalfWayAtHalfTimeAndAlphaKeepsTheOtherChannels()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            SpriteColorAnim.Launch(sprite, VexAnimation.VALUE_MODE.Absolute, Color.white, new Color(1f, 0f, 0f, 1f), VexAnimation.Linear, 1f, 0f, null, null);
            AnimFixture.Frames(4);
            Near(new Color(1f, 0.5f, 0.5f, 1f), sprite.tint, "half way");
            AnimFixture.Frames(4);
            Near(new Color(1f, 0f, 0f, 1f), sprite.tint, "the end");

            QuadProbeSprite faded = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            faded.SetTint(new Color(0.2f, 0.4f, 0.6f, 1f));
            SpriteAlphaAnim.Launch(faded, VexAnimation.VALUE_MODE.Explicit, new Color(9f, 9f, 9f, 0f), new Color(9f, 9f, 9f, 1f), null, 1f, 0f, null, null);
            Near(new Color(0.2f, 0.4f, 0.6f, 0f), faded.tint, "alpha 0 at once, its own red, green and blue");
            faded.tint = new Color(1f, 1f, 1f, faded.tint.a);
            AnimFixture.Frames(4);
            Near(new Color(0.2f, 0.4f, 0.6f, 0.5f), faded.tint, "the channels taken at start are written back");
        }

        [Test]
        public void RelativeColourRepeatsLowerTheAlphaEachCycleUnlessReset()
        {
            foreach (bool reset in new[] { false, true })
            {
                QuadProbeSprite sprite = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
                SpriteColorAnim anim = (SpriteColorAnim)AnimationRunner.Instance.GetAnimation(VexAnimation.ANIM_TYPE.SpriteColor);
                anim.pingPong = false;
                anim.resetEachCycle = reset;
                anim.Begin(sprite, VexAnimation.VALUE_MODE.Relative, new Color(0f, 0f, 0f, -0.25f), null, -0.25f, 0f, null, null);
                AnimFixture.Frames(4);
                AnimFixture.Near(reset ? 1f : 0.5f, sprite.tint.a, "after two cycles, reset " + reset);
                AnimationRunner.Instance.StopAnimation(anim);
            }
        }

        [Test]
        public void SettingsStartsNeedTheirComponentOrRenderer()
        {
            GameObject bare = AnimFixture.Object("Bare", Vector3.zero);
            var settings = new AnimSettings(null) { duration = 1f };
            foreach (VexAnimation.ANIM_TYPE kind in new[] { VexAnimation.ANIM_TYPE.MaterialColor, VexAnimation.ANIM_TYPE.SpriteColor,
                                                             VexAnimation.ANIM_TYPE.TextColor, VexAnimation.ANIM_TYPE.SpriteAlpha,
                                                             VexAnimation.ANIM_TYPE.TextAlpha, VexAnimation.ANIM_TYPE.ClipBlend,
                                                             VexAnimation.ANIM_TYPE.AudioVolume })
            {
                VexAnimation anim = AnimationRunner.Instance.GetAnimation(kind);
                Assert.IsFalse(anim.Begin(bare, settings), kind + " does not begin");
                Assert.IsFalse(anim.Begin(null, settings), kind + " without an object");
                Assert.IsFalse(anim.running, kind + " is not running");
                AnimationRunner.Recycle(anim);
            }
            Assert.AreEqual(0, AnimationRunner.ActiveCount);

            GameObject lit = AnimFixture.Object("Lit", Vector3.zero);
            MeshRenderer renderer = (MeshRenderer)lit.AddComponent(typeof(MeshRenderer));
            GraphicsNative.SetUp();
            Material shared = AnimFixture.Keep(new Material(GraphicsNative.ShaderSource));
            shared.color = Color.white;
            renderer.sharedMaterial = shared;
            settings.mode = VexAnimation.VALUE_MODE.Absolute;
            settings.color1 = new Color(0f, 0f, 1f, 1f);
            settings.duration = 0.25f;
            VexAnimation tint = AnimationRunner.Instance.GetAnimation(VexAnimation.ANIM_TYPE.MaterialColor);
            Assert.IsTrue(tint.Begin(lit, settings), "begins with a renderer");
            AnimFixture.Frames(2);
            Near(new Color(0f, 0f, 1f, 1f), renderer.material.color, "the renderer's own material is tinted");
            Near(Color.white, shared.color, "the shared one keeps its colour");
        }
    }

    public class DisturbanceKindTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void TenKicksInARowLeaveTheObjectAtRest()
        {
            GameObject go = AnimFixture.Object("Kicked", new Vector3(1f, 2f, 3f));
            PositionKickAnim last = null;
            for (int i = 0; i < 10; i++)
            {
                last = PositionKickAnim.Launch(go, new Vector3(0.5f, 0.5f, 0f), 0.5f, 0f, null, null);
                AnimFixture.Frames(1);
                Assert.IsTrue((go.transform.localPosition - new Vector3(1f, 2f, 3f)).magnitude > 1e-3f, "kick " + i + " moves the object");
            }
            Assert.AreEqual(1, AnimationRunner.ActiveCount, "each kick ended the one before");
            AnimFixture.Near(new Vector3(1f, 2f, 3f), last.rest, "the last kick's rest is the first one's");
            AnimFixture.Frames(4);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), go.transform.localPosition, "back at rest exactly");
        }

        [Test]
        public void JitterShrinksAndSwayEndsAFullMagnitudeOutBeforeItSnapsBack()
        {
            GameObject go = AnimFixture.Object("Shaken", Vector3.zero);
            PositionJitterAnim jitter = PositionJitterAnim.Launch(go, new Vector3(2f, 0f, 0f), 1f, 0f, null, null);
            for (int i = 0; i < 20; i++)
            {
                jitter.elapsed = 0.5f;
                jitter.ApplyValue();
                Vector3 at = go.transform.localPosition;
                Assert.IsTrue(Math.Abs(at.x) <= 1f && at.y == 0f && at.z == 0f, "within the half-size spread: " + at);
            }
            AnimationRunner.Instance.StopAnimation(jitter, true);
            Assert.AreEqual(Vector3.zero, go.transform.localPosition, "ended at rest");

            PositionSwayAnim sway = PositionSwayAnim.Launch(go, new Vector3(0f, 3f, 0f), 1.25f, 1f, 0f, null, null);
            sway.elapsed = sway.cycleLength;
            sway.ApplyValue();
            AnimFixture.Near(new Vector3(0f, 3f, 0f), go.transform.localPosition, "a full magnitude out when the time runs out");
            AnimFixture.Frames(8);
            Assert.AreEqual(Vector3.zero, go.transform.localPosition, "End snaps it to rest");
        }

        [Test]
        public void NegativeInputsAreDrawnBetweenOneAndTheirSizeExceptForTheRotationSway()
        {
            GameObject go = AnimFixture.Object("Drawn", Vector3.zero);
            for (int i = 0; i < 10; i++)
            {
                PositionWaveAnim wave = PositionWaveAnim.Launch(go, new Vector3(-3f, 2f, 0f), new Vector3(-4f, 1f, 1f), 1f, 0f, null, null);
                Assert.IsTrue(wave.magnitude.x >= 1f && wave.magnitude.x <= 3f && wave.magnitude.y == 2f && wave.magnitude.z == 0f,
                              "magnitude " + wave.magnitude);
                Assert.IsTrue(wave.cycles.x >= 1f && wave.cycles.x <= 4f, "cycles " + wave.cycles);
            }
            RotationSwayAnim sway = RotationSwayAnim.Launch(go, new Vector3(-3f, 2f, 0f), -2f, 1f, 0f, null, null);
            Assert.IsTrue(sway.magnitude.x == -3f && sway.cycles == -2f, "the rotation sway keeps its inputs");
        }

        [Test]
        public void ADelayedKickDisturbsAroundWhereTheObjectIsWhenTheDelayRunsOut()
        {
            GameObject go = AnimFixture.Object("Moving", Vector3.zero);
            RotationKickAnim kick = RotationKickAnim.Launch(go, new Vector3(0f, 0f, 20f), 0.5f, 0.25f, null, null);
            AnimFixture.Frames(1);
            go.transform.localEulerAngles = new Vector3(0f, 40f, 0f);
            AnimFixture.Frames(2);
            AnimFixture.Near(new Vector3(0f, 40f, 0f), kick.rest, "the rest is read when the delay runs out", 1e-3f);
            AnimFixture.Frames(4);
            AnimFixture.Near(40f, go.transform.localEulerAngles.y, "ended at that rest", 1e-3f);
        }
    }

    public class ClipBlendKindTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void APlayedClipEndsTheAnimationOnTheFirstFrameAfterItStops()
        {
            GameObject go = AnimFixture.Object("Animated", Vector3.zero);
            Animation player = (Animation)go.AddComponent(typeof(Animation));
            AnimationClip clip = AnimFixture.Keep(new AnimationClip());
            clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.LineBetween(0, 0, 0.5f, 1));
            player.AddClip(clip, "bob");
            int done = 0, started = 0;
            ClipBlendAnim anim = ClipBlendAnim.Launch(go, "bob", 0f, 0f, 0f, a => started++, a => done++);
            Assert.AreEqual(1, started, "a zero delay fires the started handler at once");
            AnimFixture.Frames(1);
            Assert.IsTrue(player.IsPlaying("bob"), "played, not blended");
            AnimFixture.Frames(2);
            Assert.IsTrue(done == 0 && anim.running, "watching while the clip plays");
            player.Stop();
            Assert.AreEqual(0, done, "the stop itself tells nothing");
            AnimFixture.Frames(1);
            Assert.AreEqual(1, done);
            Assert.IsFalse(anim.running);

            ClipBlendAnim missing = ClipBlendAnim.Launch(go, "no such clip", 1f, 0.3f, 0f, null, a => done++);
            AnimFixture.Frames(2);
            Assert.IsFalse(missing.running, "a clip the component lacks ends at the next step");
            Assert.IsFalse(ClipBlendAnim.Launch(AnimFixture.Object("Plain", Vector3.zero), "bob", 1f, 0f, 0f, null, null).running,
                           "an object without an animation component starts nothing");
        }
    }

    public class GoneSubjectTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            SpriteFixture.DestroyAll();
        }

        // A kind started on a fresh subject, and the object whose destruction takes its subject away.
        struct Started
        {
            public VexAnimation anim;
            public Object doomed;
        }

        delegate Started Starter(AnimEventHandler completed);

        static Started On(VexAnimation anim, Object doomed) { return new Started { anim = anim, doomed = doomed }; }

        static GameObject Holder() { return AnimFixture.Object("Doomed", Vector3.one); }

        static AudioSource Source() { return (AudioSource)Holder().AddComponent(typeof(AudioSource)); }

        // The sprite and the text are destroyed as components: their game objects are cleaned up.
        static QuadProbeSprite Sprite()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            AnimFixture.Keep(sprite.gameObject);
            return sprite;
        }

        static SpriteText Text()
        {
            SpriteText text = TextFixture.Label("Doomed text");
            AnimFixture.Keep(text.gameObject);
            return text;
        }

        // Every family's subject: a sprite, a text, a material, an audio source, a screen placement
        // and a transform (the value tweens, the rotation and each family of disturbances).
        static readonly KeyValuePair<string, Starter>[] Kinds =
        {
            new KeyValuePair<string, Starter>("SpriteColor", c => {
                QuadProbeSprite s = Sprite();
                return On(SpriteColorAnim.Launch(s, VexAnimation.VALUE_MODE.Absolute, Color.red, null, 1f, 0f, null, c), s); }),
            new KeyValuePair<string, Starter>("SpriteAlpha", c => {
                QuadProbeSprite s = Sprite();
                return On(SpriteAlphaAnim.Launch(s, VexAnimation.VALUE_MODE.Absolute, Color.clear, null, 1f, 0f, null, c), s); }),
            new KeyValuePair<string, Starter>("TextColor", c => {
                SpriteText t = Text();
                return On(TextColorAnim.Launch(t, VexAnimation.VALUE_MODE.Absolute, Color.red, null, 1f, 0f, null, c), t); }),
            new KeyValuePair<string, Starter>("TextAlpha", c => {
                SpriteText t = Text();
                return On(TextAlphaAnim.Launch(t, VexAnimation.VALUE_MODE.Absolute, Color.clear, null, 1f, 0f, null, c), t); }),
            new KeyValuePair<string, Starter>("MaterialColor", c => {
                GraphicsNative.SetUp();
                Material m = AnimFixture.Keep(new Material(GraphicsNative.ShaderSource));
                return On(MaterialColorAnim.Launch(m, VexAnimation.VALUE_MODE.Absolute, Color.red, null, 1f, 0f, null, c), m); }),
            new KeyValuePair<string, Starter>("AudioVolume", c => {
                AudioSource a = Source();
                return On(AudioVolumeAnim.Launch(a, VexAnimation.VALUE_MODE.Absolute, 0f, null, 1f, 0f, null, c), a); }),
            new KeyValuePair<string, Starter>("AudioPitch", c => {
                AudioSource a = Source();
                return On(AudioPitchAnim.Launch(a, VexAnimation.VALUE_MODE.Absolute, 2f, null, 1f, 0f, null, c), a); }),
            new KeyValuePair<string, Starter>("ScreenPosition", c => {
                GameObject g = Holder();
                ScreenPlacement p = (ScreenPlacement)g.AddComponent(typeof(ScreenPlacement));
                return On(ScreenPositionAnim.Launch(g, VexAnimation.VALUE_MODE.Absolute, new Vector3(40f, 0f, 2f), null, 1f, 0f, null, c), p); }),
            new KeyValuePair<string, Starter>("LocalScale", c => {
                GameObject g = Holder();
                return On(LocalScaleAnim.Launch(g, VexAnimation.VALUE_MODE.Absolute, Vector3.zero, null, 1f, 0f, null, c), g); }),
            new KeyValuePair<string, Starter>("LocalRotation", c => {
                GameObject g = Holder();
                return On(LocalRotationAnim.Launch(g, VexAnimation.VALUE_MODE.Absolute, new Vector3(0f, 90f, 0f), null, 1f, 0f, null, c), g); }),
            new KeyValuePair<string, Starter>("ScaleKick", c => {
                GameObject g = Holder();
                return On(ScaleKickAnim.Launch(g, Vector3.one, 1f, 0f, null, c), g); }),
            new KeyValuePair<string, Starter>("PositionJitter", c => {
                GameObject g = Holder();
                return On(PositionJitterAnim.Launch(g, Vector3.one, 1f, 0f, null, c), g); }),
            new KeyValuePair<string, Starter>("RotationWave", c => {
                GameObject g = Holder();
                return On(RotationWaveAnim.Launch(g, Vector3.one, Vector3.one, 1f, 0f, null, c), g); }),
            new KeyValuePair<string, Starter>("PositionSway", c => {
                GameObject g = Holder();
                return On(PositionSwayAnim.Launch(g, Vector3.one, 1f, 1f, 0f, null, c), g); }),
        };

        [Test]
        public void ASubjectDestroyedMidRunEndsItsAnimationOnceAtTheNextStep()
        {
            foreach (KeyValuePair<string, Starter> kind in Kinds)
            {
                int completed = 0;
                Started started = kind.Value(a => completed++);
                Assert.IsTrue(started.anim.running, kind.Key + " runs");
                AnimFixture.Frames(1);
                Object.DestroyImmediate(started.doomed);
                if (kind.Key.StartsWith("Text"))
                {
                    // A label ends the animations of its own as it is destroyed: told once, then.
                    Assert.IsTrue(!started.anim.running && completed == 1, kind.Key + " ends with its label");
                    AnimFixture.Frames(2);
                    Assert.AreEqual(1, completed, kind.Key + " told nothing more");
                    continue;
                }
                Assert.IsTrue(started.anim.running && completed == 0, kind.Key + " learns of it at its next step");
                AnimFixture.Frames(1);
                Assert.IsFalse(started.anim.running, kind.Key + " has ended");
                Assert.AreEqual(1, completed, kind.Key + " told its end once");
                AnimFixture.Frames(2);
                Assert.AreEqual(1, completed, kind.Key + " told nothing more");
            }
            Assert.AreEqual(0, AnimationRunner.ActiveCount, "the runner holds none of them");
        }
    }
}
