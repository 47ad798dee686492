// The tween kinds: what each capture step takes, how the apply steps end, the rigid-body hand-off,
// colours, sounds and ramps, the follow operations, and damaged tables for every kind.
using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    // Logs the step message's argument beside the fraction the tween had when it sent it.
    public class RampProbe : MonoBehaviour
    {
        public static List<float> fractions = new List<float>(), values = new List<float>();
        void Ramped(object value)
        {
            Tweener tween = (Tweener)GetComponent(typeof(Tweener));
            fractions.Add(tween ? tween.fraction : -1f);
            values.Add((float)value);
        }
        void Finished() { Debug.Log("ramp finished"); }
    }

    static class KindFixture
    {
        public static GameObject Fresh(string name)
        {
            Tweener.registry.Clear();
            return new GameObject(name);
        }

        // The tween on the object after its first frame (its targets are captured then).
        public static Tweener Begun(GameObject target)
        {
            Native.StepTime(GameClock.Frame);
            return (Tweener)target.GetComponent(typeof(Tweener));
        }

        public static void Near(Vector3 want, Vector3 got, string what)
        {
            Assert.IsTrue((want - got).magnitude < 1e-3f, what + ": " + got + ", expected " + want);
        }

        public static void Near(float want, float got, float tolerance, string what)
        {
            Assert.IsTrue(Math.Abs(want - got) <= tolerance, what + ": " + got + ", expected " + want);
        }

        public static void Near(Color want, Color got, string what)
        {
            Assert.IsTrue(Math.Abs(want.r - got.r) + Math.Abs(want.g - got.g) + Math.Abs(want.b - got.b) + Math.Abs(want.a - got.a) < 1e-3f,
                          what + ": " + got + ", expected " + want);
        }

        public static void Done(GameObject target)
        {
            Native.StepTime(-1.0);
            SceneCleanup.Clean(target);
        }
    }

    public class TweenCaptureTests
    {
        delegate void Setup(Transform t);
        delegate void Launch(GameObject target);

        // Each row: how the object starts, the launch, the captured end (slot 1) and the duration.
        [Test]
        public void TranslateResizeAndTurnCaptureTheirEnds()
        {
            object[][] rows =
            {
                new object[] { "turn toward 350 to 10", (Setup)(t => t.eulerAngles = new Vector3(0f, 350f, 0f)),
                               (Launch)(g => Tweener.TurnToward(g, Tweener.BuildTable("ypart", 10f))), new Vector3(0f, 370f, 0f), 1f },
                new object[] { "turn toward 10 to 350", (Setup)(t => t.eulerAngles = new Vector3(0f, 10f, 0f)),
                               (Launch)(g => Tweener.TurnToward(g, Tweener.BuildTable("yPart", 350f))), new Vector3(0f, -10f, 0f), 1f },
                new object[] { "turn relative one turn", (Setup)(t => t.eulerAngles = new Vector3(0f, 30f, 0f)),
                               (Launch)(g => Tweener.TurnRelative(g, new Vector3(0f, 1f, 0f), 1f)), new Vector3(0f, 390f, 0f), 1f },
                new object[] { "turn offset 450", (Setup)(t => { }),
                               (Launch)(g => Tweener.TurnOffset(g, Tweener.BuildTable("ypart", 450))), new Vector3(0f, 450f, 0f), 1f },
                new object[] { "resize relative x 2", (Setup)(t => t.localScale = new Vector3(1f, 3f, 1f)),
                               (Launch)(g => Tweener.ResizeRelative(g, Tweener.BuildTable("xpart", 2f))), new Vector3(2f, 3f, 1f), 1f },
                new object[] { "resize offset x 2", (Setup)(t => t.localScale = new Vector3(1f, 3f, 1f)),
                               (Launch)(g => Tweener.ResizeOffset(g, Tweener.BuildTable("xpart", 2f))), new Vector3(3f, 3f, 1f), 1f },
                new object[] { "translate toward at a rate", (Setup)(t => { }),
                               (Launch)(g => Tweener.TranslateToward(g, Tweener.BuildTable("place", new Vector3(10f, 0f, 0f), "rate", 2))), new Vector3(10f, 0f, 0f), 5f },
                new object[] { "translate toward ignores parts beside place", (Setup)(t => { }),
                               (Launch)(g => Tweener.TranslateToward(g, Tweener.BuildTable("place", new Vector3(1f, 2f, 3f), "xpart", 5f, "duration", 2f))), new Vector3(1f, 2f, 3f), 2f },
            };
            foreach (object[] row in rows)
            {
                GameObject target = KindFixture.Fresh((string)row[0]);
                ((Setup)row[1])(target.transform);
                ((Launch)row[2])(target);
                Tweener tween = KindFixture.Begun(target);
                Assert.IsTrue(tween && tween.running, row[0] + " runs");
                KindFixture.Near((Vector3)row[3], tween.vec3Targets[1], (string)row[0]);
                KindFixture.Near((float)row[4], tween.duration, 1e-4f, row[0] + " duration");
                KindFixture.Done(target);
            }
        }

        [Test]
        public void PathsArePaddedAroundTheObject()
        {
            Vector3[] points = { new Vector3(0f, 0f, 10f), new Vector3(10f, 0f, 10f) };
            object[][] rows =
            {
                new object[] { true, new[] { new Vector3(0f, 0f, -10f), Vector3.zero, new Vector3(0f, 0f, 10f), new Vector3(10f, 0f, 10f), new Vector3(20f, 0f, 10f) } },
                new object[] { false, new[] { new Vector3(-10f, 0f, 10f), new Vector3(0f, 0f, 10f), new Vector3(10f, 0f, 10f), new Vector3(20f, 0f, 10f) } },
            };
            foreach (object[] row in rows)
            {
                GameObject target = KindFixture.Fresh("Path");
                Tweener.TranslateToward(target, Tweener.BuildTable("waypoints", points, "approachPath", row[0], "curve", "linear"));
                Tweener tween = KindFixture.Begun(target);
                Vector3[] want = (Vector3[])row[1];
                Assert.AreEqual(want.Length, tween.vec3Targets.Length, "approach " + row[0]);
                for (int i = 0; i < want.Length; i++)
                    KindFixture.Near(want[i], tween.vec3Targets[i], "slot " + i + " with approach " + row[0]);
                GameClock.Run(1.2f);
                KindFixture.Near(points[1], target.transform.position, "the path ends at its last point");
                KindFixture.Done(target);
            }

            GameObject timed = KindFixture.Fresh("Path at a rate");
            Tweener.TranslateToward(timed, Tweener.BuildTable("waypoints", new[] { Vector3.zero, new Vector3(0f, 0f, 10f) }, "rate", 1));
            KindFixture.Near(30f, KindFixture.Begun(timed).duration, 1e-2f, "a path's length counts its control points");
            KindFixture.Done(timed);

            GameObject single = KindFixture.Fresh("Short path");
            Native.StartLogCapture();
            Tweener.TranslateToward(single, Tweener.BuildTable("waypoints", new[] { new Vector3(1f, 0f, 0f) }));
            Native.StepTime(GameClock.Frame);
            Native.StepTime(GameClock.Frame);
            Assert.AreEqual(Tweener.WaypointsTooShortError + "\n", Native.TakeLog());
            Assert.AreEqual(0, Tweener.TallyTweens(single), "the tween is retired");
            Assert.AreEqual(0, Tweener.registry.Count);
            Assert.AreEqual(Vector3.zero, single.transform.position);
            KindFixture.Done(single);
        }

        [Test]
        public void FaceTargetsAreFoundWithoutTurning()
        {
            object[][] rows =
            {
                new object[] { Tweener.BuildTable("facetarget", new Vector3(10f, 0f, 0f)), new Vector3(0f, 90f, 0f), 1f },
                new object[] { Tweener.BuildTable("facetarget", new Vector3(10f, 0f, 0f), "lockaxis", Tweener.KeyXPart), Vector3.zero, 1f },
                new object[] { Tweener.BuildTable("facetarget", new Vector3(10f, 0f, 0f), "rate", 90f), new Vector3(0f, 90f, 0f), 1f },
                new object[] { Tweener.BuildTable("facetarget", new Vector3(0f, 0f, -10f), "rate", 90f), new Vector3(0f, 180f, 0f), 2f },
            };
            foreach (object[] row in rows)
            {
                GameObject target = KindFixture.Fresh("Face");
                Tweener.FaceToward(target, (Hashtable)row[0]);
                Tweener tween = KindFixture.Begun(target);
                KindFixture.Near((Vector3)row[1], tween.vec3Targets[1], "face end");
                KindFixture.Near(Vector3.zero, tween.vec3Targets[0], "face start");
                KindFixture.Near(Vector3.zero, target.transform.eulerAngles, "still unturned after the capture");
                KindFixture.Near((float)row[2], tween.duration, 1e-3f, "face duration");
                KindFixture.Done(target);
            }
        }
    }

    public class TweenApplyTests
    {
        [Test]
        public void ResizeTowardEndsExactlyWithOneEndMessage()
        {
            GameObject target = KindFixture.Fresh("Badge");
            Native.AddScriptTo<RampProbe>(target.transform);
            Native.StepTime(GameClock.Frame);
            Native.StartLogCapture();
            Tweener.ResizeToward(target, Tweener.BuildTable("resize", new Vector3(2f, 2f, 2f), "duration", 1f, "curve", TweenCurve.Linear, "endcall", "Finished"));
            GameClock.Run(0.5f);
            Assert.IsTrue(target.transform.localScale.x > 1.3f && target.transform.localScale.x < 1.7f, "half way " + target.transform.localScale);
            GameClock.Run(1f);
            Assert.AreEqual("ramp finished\n", Native.TakeLog());
            Assert.AreEqual(new Vector3(2f, 2f, 2f), target.transform.localScale);
            Assert.IsTrue(target.transform.localScale.x == 2f && target.transform.localScale.z == 2f, "exactly the end");
            KindFixture.Done(target);
        }

        // The results badge's pulse as the game launches it: real time, back and forth, CircularOut.
        [Test]
        public void TheBadgePulsePlaysOnRealTimeBackAndForth()
        {
            GameObject badge = KindFixture.Fresh("Badge");
            Native.StepTime(GameClock.Frame);
            Time.timeScale = 0f;
            Tweener.HaltTweens(badge);
            Tweener.ResizeToward(badge, Tweener.BuildTable("resize", new Vector3(1.035f, 1.035f, 1f), "duration", 0.2f, "curve", 19,
                                                           "repeat", 2, "realClock", true));
            Tweener pulse = KindFixture.Begun(badge);
            Assert.AreEqual((int)TweenCurve.CircularOut, pulse.curveType);
            Assert.AreEqual((int)RepeatMode.BackAndForth, pulse.repeatMode);
            float largest = 0f, smallest = 2f;
            for (int i = 0; i < 12; i++)
            {
                Native.StepTime(GameClock.Frame);
                largest = Math.Max(largest, badge.transform.localScale.x);
            }
            for (int i = 0; i < 12; i++)
            {
                Native.StepTime(GameClock.Frame);
                smallest = Math.Min(smallest, badge.transform.localScale.x);
            }
            Assert.AreEqual(1.035f, largest, "the first pass ends on the pulse's size, on real time");
            Assert.AreEqual(1f, smallest, "the second pass comes back to rest");
            Assert.AreEqual(1f, badge.transform.localScale.z);
            Assert.IsTrue(pulse && pulse.running, "it keeps pulsing");
            Time.timeScale = 1f;
            KindFixture.Done(badge);
        }

        [Test]
        public void OffsetsMoveInTheirSpace()
        {
            object[][] rows = { new object[] { Space.Self, new Vector3(5f, 0f, 0f) }, new object[] { Space.World, new Vector3(0f, 0f, 5f) } };
            foreach (object[] row in rows)
            {
                GameObject target = KindFixture.Fresh("Mover");
                target.transform.eulerAngles = new Vector3(0f, 90f, 0f);
                Tweener.TranslateOffset(target, Tweener.BuildTable("quantity", new Vector3(0f, 0f, 5f), "coordinateSpace", row[0], "duration", 0.5f, "curve", "linear"));
                Native.StepTime(GameClock.Frame);
                GameClock.Run(1f);
                KindFixture.Near((Vector3)row[1], target.transform.position, "offset in " + row[0]);
                KindFixture.Done(target);
            }
        }

        [Test]
        public void KicksReturnAndJittersSettle()
        {
            GameObject kicked = KindFixture.Fresh("Kicked");
            kicked.transform.position = new Vector3(1f, 2f, 3f);
            Tweener.KickPlace(kicked, Tweener.BuildTable("quantity", new Vector3(0f, 2f, 0f), "duration", 0.5f, "curve", "linear", "coordinatespace", "world"));
            Tweener kick = KindFixture.Begun(kicked);
            Assert.AreEqual((int)TweenCurve.Impulse, kick.curveType, "kicks always run with Impulse");
            float highest = 0f;
            for (int i = 0; i < 20; i++)
            {
                Native.StepTime(GameClock.Frame);
                highest = Math.Max(highest, kicked.transform.position.y - 2f);
            }
            GameClock.Run(0.2f);
            Assert.IsTrue(highest > 0.5f, "the kick swung up: " + highest);
            KindFixture.Near(new Vector3(1f, 2f, 3f), kicked.transform.position, "the kick ends at its start");
            KindFixture.Done(kicked);

            GameObject shaken = KindFixture.Fresh("Shaken");
            shaken.transform.position = new Vector3(1f, 2f, 3f);
            Tweener.JitterPlace(shaken, new Vector3(1f, 1f, 1f), 0.5f);
            bool moved = false;
            for (int i = 0; i < 10; i++)
            {
                Native.StepTime(GameClock.Frame);
                moved |= shaken.transform.position != new Vector3(1f, 2f, 3f);
            }
            GameClock.Run(0.5f);
            Assert.IsTrue(moved, "the jitter shook the object");
            Vector3 rest = shaken.transform.position;
            Assert.IsTrue(rest.x == 1f && rest.y == 2f && rest.z == 3f, "a forward jitter ends exactly at rest: " + rest);
            KindFixture.Done(shaken);
        }

        [Test]
        public void RigidBodiesGetThePoseAndTheTransformStays()
        {
            PhysicsNative.StartPhysics();
            GameObject target = KindFixture.Fresh("Body");
            Rigidbody body = (Rigidbody)target.AddComponent(typeof(Rigidbody));
            body.useGravity = false;
            Tweener.TranslateToward(target, Tweener.BuildTable("place", new Vector3(4f, 0f, 0f), "duration", 0.2f, "curve", "linear"));
            Tweener tween = KindFixture.Begun(target);
            Assert.IsTrue(tween.bodyDriven);
            for (int i = 0; i < 8; i++)
            {
                Native.StepTime(GameClock.Frame);
                Assert.AreEqual(Vector3.zero, target.transform.position, "the transform stays after step " + i);
                KindFixture.Near(tween.postStep, body.position, "the body got the pose of step " + i);
            }
            Assert.IsTrue(tween.postStep.x > 1f, "the pose moved: " + tween.postStep);
            KindFixture.Done(target);
        }

        [Test]
        public void TintsDriveEveryMaterialOrOnlyTheFirstSource()
        {
            GraphicsNative.SetUp();
            GameObject target = KindFixture.Fresh("Tinted");
            Renderer renderer = (Renderer)target.AddComponent("MeshRenderer");
            Color[] starts = { new Color(1f, 0f, 0f, 1f), new Color(0f, 1f, 0f, 1f), new Color(0f, 0f, 1f, 1f) };
            Material[] materials = new Material[3];
            for (int i = 0; i < 3; i++)
            {
                materials[i] = new Material(GraphicsNative.ShaderSource);
                materials[i].color = starts[i];
            }
            renderer.sharedMaterials = materials;
            Color end = new Color(0.5f, 0.5f, 0.5f, 0.25f);
            Tweener.TintToward(target, end, 0.4f);
            KindFixture.Begun(target);
            Native.StepTime(GameClock.Frame);
            Material[] driven = renderer.materials;
            for (int i = 0; i < 3; i++)
                Assert.IsTrue(driven[i].color != starts[i] && driven[i].color != end, "material " + i + " is on its way: " + driven[i].color);
            Assert.IsTrue(driven[0].color.r > driven[1].color.r, "each material starts from its own colour");
            GameClock.Run(0.5f);
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(end, renderer.materials[i].color, "material " + i);
            KindFixture.Done(target);

            GameObject both = KindFixture.Fresh("Image and body");
            GUITexture image = (GUITexture)both.AddComponent("GUITexture");
            image.color = new Color(1f, 1f, 1f, 1f);
            Renderer plain = (Renderer)both.AddComponent("MeshRenderer");
            plain.sharedMaterial = new Material(GraphicsNative.ShaderSource);
            Color before = plain.sharedMaterial.color;
            Tweener.TintToward(both, Tweener.BuildTable("tint", new Color(0f, 0f, 0f, 1f), "duration", 0.1f));
            GameClock.Run(0.3f);
            Assert.AreEqual(new Color(0f, 0f, 0f, 1f), image.color);
            Assert.AreEqual(before, plain.sharedMaterial.color, "the renderer is left alone");
            KindFixture.Done(both);
        }

        [Test]
        public void SoundShotsLastTheirClipAtItsPitch()
        {
            AudioNative.StartAudio(true, 44100);
            try
            {
                AudioClip clip = AudioNative.MakeClip(20, 0);
                Assert.IsTrue(clip.length > 0f);
                foreach (float pitch in new[] { 1.5f, 0.5f })
                {
                    GameObject target = KindFixture.Fresh("Shot");
                    Tweener.PlaySoundShot(target, Tweener.BuildTable("soundclip", clip, "pitchfactor", pitch));
                    Tweener tween = KindFixture.Begun(target);
                    KindFixture.Near(clip.length / pitch, tween.duration, 1e-4f, "shot at pitch " + pitch);
                    AudioSource added = (AudioSource)target.GetComponent(typeof(AudioSource));
                    Assert.IsTrue(added, "a source is added");
                    Assert.IsFalse(added.playOnAwake, "the added source does not play on awake");
                    Assert.IsTrue(added.clip == clip);
                    KindFixture.Done(target);
                }
            }
            finally
            {
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void ScalarRampsReportEveryStep()
        {
            GameObject target = KindFixture.Fresh("Ramp");
            Native.AddScriptTo<RampProbe>(target.transform);
            RampProbe.fractions.Clear();
            RampProbe.values.Clear();
            Native.StepTime(GameClock.Frame);
            Tweener.RampValue(target, Tweener.BuildTable("origin", 0f, "toward", 10, "duration", 2f, "stepcall", "Ramped"));
            GameClock.Run(2.2f);
            List<float> values = RampProbe.values;
            Assert.IsTrue(values.Count > 90, "one report per step: " + values.Count);
            Assert.AreEqual(0f, values[0], "the first report");
            Assert.AreEqual(10f, values[values.Count - 1], "the last report is exactly the end");
            bool sawQuarter = false;
            for (int i = 0; i < values.Count - 1; i++)
            {
                KindFixture.Near(10f * RampProbe.fractions[i], values[i], 1e-4f, "report " + i);
                if (Math.Abs(RampProbe.fractions[i] - 0.25f) < 1e-4f)
                {
                    KindFixture.Near(2.5f, values[i], 1e-3f, "at a quarter");
                    sawQuarter = true;
                }
            }
            Assert.IsTrue(sawQuarter, "a step at a quarter");
            KindFixture.Done(target);
        }
    }

    public class TweenFollowTests
    {
        [Test]
        public void FollowStepsCloseTheGapByTheSmoothingTime()
        {
            object[][] rows =
            {
                new object[] { 1f / 60f, null, 0.145f },
                new object[] { 1f / 30f, null, 0.377f },
                new object[] { 1f / 60f, 2f, 0.0445f },
            };
            foreach (object[] row in rows)
            {
                GameObject target = KindFixture.Fresh("Follower");
                target.transform.localScale = Vector3.zero;
                Native.StepTime((float)row[0]);
                Hashtable args = row[1] == null ? Tweener.BuildTable("place", new Vector3(1f, 1f, 1f))
                                                : Tweener.BuildTable("place", new Vector3(1f, 1f, 1f), "Duration", row[1]);
                Tweener.TranslateFollow(target, args);
                Tweener.ResizeFollow(target, new Vector3(1f, 1f, 1f), row[1] == null ? 1f : (float)row[1]);
                KindFixture.Near((float)row[2], target.transform.position.x, 1e-3f, "follow at dt " + row[0]);
                Assert.IsFalse(args.Contains("facetarget"), "the caller's table is not written");
                KindFixture.Done(target);
            }
            Assert.AreEqual(0, Tweener.registry.Count, "follow operations launch nothing");
        }

        [Test]
        public void FollowTurnsTakeTheShortWayAndKeepLockedAxes()
        {
            GameObject target = KindFixture.Fresh("Turner");
            target.transform.eulerAngles = new Vector3(0f, 350f, 0f);
            Native.StepTime(1f / 60f);
            Tweener.TurnFollow(target, new Vector3(0f, 10f, 0f), 1f);
            float y = target.transform.eulerAngles.y;
            Assert.IsTrue(y > 350f || y < 1f, "through zero: " + y);

            target.transform.eulerAngles = Vector3.zero;
            Tweener.FaceFollow(target, Tweener.BuildTable("facetarget", new Vector3(0f, 10f, 10f), "lockaxis", Tweener.KeyYPart));
            KindFixture.Near(Vector3.zero, target.transform.eulerAngles, "a y lock keeps a look upwards from turning");
            KindFixture.Done(target);
        }

        // A table already in the normalized form is read as it is, every frame, without a copy; the
        // same follow through a table in other letter cases or with int and double numbers (which is
        // normalized first) takes the same step, and the caller's table keeps its keys.
        [Test]
        public void FollowReadsANormalizedTableAsTheNormalizedCopy()
        {
            Hashtable[] tables =
            {
                Tweener.BuildTable("resize", new Vector3(2f, 2f, 2f), "duration", 2f),
                Tweener.BuildTable("Resize", new Vector3(2f, 2f, 2f), "DURATION", 2f),
                Tweener.BuildTable("resize", new Vector3(2f, 2f, 2f), "duration", 2),
                Tweener.BuildTable("resize", new Vector3(2f, 2f, 2f), "duration", 2.0),
            };
            float expected = -1f;
            foreach (Hashtable args in tables)
            {
                GameObject target = KindFixture.Fresh("Resizer");
                Native.StepTime(1f / 60f);
                target.transform.localScale = Vector3.zero;
                var keys = new ArrayList(args.Keys);
                Tweener.ResizeFollow(target, args);
                Tweener.ResizeFollow(target, args);
                float x = target.transform.localScale.x;
                if (expected < 0f)
                    expected = x;
                KindFixture.Near(expected, x, 1e-5f, "two follow steps through " + string.Join(",", (string[])keys.ToArray(typeof(string))));
                Assert.IsTrue(x > 0f && x < 2f, "a step part of the way: " + x);
                Assert.AreEqual(keys.Count, args.Count, "the caller's table keeps its entries");
                foreach (object key in keys)
                    Assert.IsTrue(args.Contains(key), "the caller's table keeps its key " + key);
                KindFixture.Done(target);
            }
        }

        [Test]
        public void TintFollowVisitsChildrenFirst()
        {
            GameObject parent = KindFixture.Fresh("Parent");
            GameObject child = new GameObject("Child");
            Native.SetParent(child.transform, parent.transform);
            Native.StartLogCapture();
            Tweener.TintFollow(parent, Tweener.BuildTable("tint", "red"));
            string[] lines = Native.TakeLog().Split('\n');
            Assert.AreEqual(3, lines.Length, string.Join("|", lines));
            Assert.Contains("\"Child\"", lines[0]);
            Assert.Contains("\"Parent\"", lines[1]);
            Assert.Contains("tint", lines[1]);

            Light lamp = (Light)child.AddComponent("Light");
            lamp.color = new Color(0f, 0f, 0f, 1f);
            Native.StepTime(1f / 60f);
            Tweener.TintFollow(parent, Tweener.BuildTable("tint", new Color(1f, 1f, 1f, 1f), "withChildren", false));
            Assert.AreEqual(new Color(0f, 0f, 0f, 1f), lamp.color, "withChildren false leaves the child");
            Tweener.TintFollow(parent, new Color(1f, 1f, 1f, 1f), 1f);
            KindFixture.Near(0.145f, lamp.color.r, 1e-3f, "the child's light follows");
            KindFixture.Done(parent);
        }
    }

    public class TweenKindFaultTests
    {
        // Launches refused at once: one error line, nothing registered or added.
        [Test]
        public void MissingPartnersAreRefusedAtLaunch()
        {
            Action<GameObject>[] launches =
            {
                g => Tweener.FaceToward(g, Tweener.BuildTable("duration", 1f)),
                g => Tweener.FaceFrom(g, Tweener.BuildTable("duration", 1f)),
                g => Tweener.SoundToward(g, 0.5f, 1f, 1f),
                g => Tweener.SoundFrom(g, 0.5f, 1f, 1f),
                g => Tweener.RampValue(g, Tweener.BuildTable("origin", "zero", "toward", "ten", "stepcall", "Ramped")),
                g => Tweener.RampValue(g, Tweener.BuildTable("origin", 0f, "stepcall", "Ramped")),
                g => Tweener.RampValue(g, Tweener.BuildTable("origin", 0f, "toward", new Vector3(1f, 0f, 0f), "stepcall", "Ramped")),
                g => Tweener.OverlayOpacityToward(0.5f, 1f),
                g => Tweener.TranslateFrom(g, Tweener.BuildTable("waypoints", new Vector3[0])),
                g => Tweener.TurnToward(null, Vector3.one, 1f),
                g => Tweener.ResizeToward(g, Tweener.BuildTable("resize", Vector3.one, "duration")),
            };
            for (int i = 0; i < launches.Length; i++)
            {
                GameObject target = KindFixture.Fresh("Refused");
                Native.StartLogCapture();
                launches[i](target);
                Native.StepTime(GameClock.Frame);
                string log = Native.TakeLog();
                Assert.AreEqual(1, TweenFixture.Lines(log), "case " + i + ": " + log);
                Assert.AreEqual(0, Tweener.registry.Count, "case " + i + " registered nothing");
                Assert.AreEqual(0, Tweener.TallyTweens(target), "case " + i + " added nothing");
                KindFixture.Done(target);
            }
        }

        // Damaged tables for every kind: each gives its line count (an error, or none where the
        // kind has a defined fallback), and no exception reaches the frame.
        [Test]
        public void DamagedKindTablesEndInOneLineOrAFallback()
        {
            object[][] rows =
            {
                new object[] { "TranslateToward", Tweener.BuildTable("place", "there"), 0 },
                new object[] { "TranslateToward", Tweener.BuildTable("waypoints", "a, b"), 1 },
                new object[] { "TranslateToward", Tweener.BuildTable("waypoints", new object[] { 1f, 2f }), 1 },
                new object[] { "TranslateToward", Tweener.BuildTable("xpart", "far"), 1 },
                new object[] { "TranslateToward", Tweener.BuildTable("place", Vector3.one, "rate", "fast"), 1 },
                new object[] { "TranslateFrom", Tweener.BuildTable("waypoints", 3f), 1 },
                new object[] { "TranslateOffset", Tweener.BuildTable("quantity", Color.red), 1 },
                new object[] { "ResizeToward", Tweener.BuildTable("resize", 2f), 0 },
                new object[] { "ResizeFrom", Tweener.BuildTable("ypart", true), 1 },
                new object[] { "TurnToward", Tweener.BuildTable("orientation", new Rect(0f, 0f, 1f, 1f)), 0 },
                new object[] { "TurnFrom", Tweener.BuildTable("localcoords", "yes"), 1 },
                new object[] { "TintToward", Tweener.BuildTable("tint", "red"), 1 },
                new object[] { "TintFrom", Tweener.BuildTable("tint", 7), 1 },
                new object[] { "OpacityFrom", Tweener.BuildTable("opacity", "half"), 1 },
                new object[] { "FaceToward", Tweener.BuildTable("facetarget", Vector3.one, "lockaxis", 1), 1 },
                new object[] { "FaceToward", Tweener.BuildTable("facetarget", Vector3.one, "upaxis", "up"), 1 },
                new object[] { "FaceToward", Tweener.BuildTable("facetarget", 4f), 0 },
                new object[] { "FaceFrom", Tweener.BuildTable("facetarget", Vector3.one, "lockaxis", Vector3.up), 1 },
                new object[] { "JitterPlace", Tweener.BuildTable("quantity", "lots"), 1 },
                new object[] { "KickOrientation", Tweener.BuildTable("zpart", "lots"), 1 },
                new object[] { "PlaySoundShot", Tweener.BuildTable("soundclip", "bang"), 1 },
                new object[] { "PlaySoundShot", Tweener.BuildTable("duration", 1f), 1 },
                new object[] { "TranslateFollow", Tweener.BuildTable("place", Vector3.one, "facealongpath", 1), 1 },
                new object[] { "FaceFollow", Tweener.BuildTable("facetarget", Vector3.one, "lockaxis", 2f), 1 },
                new object[] { "TurnFollow", Tweener.BuildTable("orientation", Vector3.one, "duration", "soon"), 1 },
            };
            foreach (object[] row in rows)
            {
                string operation = (string)row[0];
                GameObject target = KindFixture.Fresh("Damaged " + operation);
                Native.StartLogCapture();
                typeof(Tweener).GetMethod(operation, new[] { typeof(GameObject), typeof(Hashtable) }).Invoke(null, new object[] { target, row[1] });
                Native.StepTime(GameClock.Frame);
                Native.StepTime(GameClock.Frame);
                string log = Native.TakeLog();
                Assert.AreEqual((int)row[2], TweenFixture.Lines(log), operation + " " + string.Join(",", new List<string>(Keys((Hashtable)row[1])).ToArray()) + ": " + log);
                KindFixture.Done(target);
            }
        }

        static IEnumerable<string> Keys(Hashtable table)
        {
            foreach (DictionaryEntry entry in table)
                yield return entry.Key + "=" + entry.Value;
        }
    }
}
