// The tween library's core: argument tables and their reading, the easing curves, paths, the
// life cycle in the player (conflicts, messages, retirement) and the control operations.
using System;
using System.Collections;
using TalmarEngine;

namespace TalmarTests
{
    // Receives the tween messages of the test kind and logs them.
    public class TweenReceiver : MonoBehaviour
    {
        void TweenBegan(object payload) { Debug.Log("began " + payload); }
        void TweenEnded(object payload) { Debug.Log("ended " + payload); }
    }

    // A coroutine waiting on another that is stopped by name.
    public class NestedRoutineProbe : MonoBehaviour
    {
        public bool outerResumed;
        IEnumerator Start()
        {
            yield return StartCoroutine("Inner");
            outerResumed = true;
        }
        public IEnumerator Inner() { yield return new WaitForSeconds(0.5f); }
    }

    static class TweenFixture
    {
        public const string TestKind = "testkind";
        public static int applied, captures;
        public static float lastFraction;
        public static string lastPhase;

        // The test kind: no targets; its apply step counts its calls and keeps the fraction it
        // applied and the frame pass it ran in.
        public static void RegisterTestKind()
        {
            Tweener.captureSteps[TestKind] = delegate (Tweener tween)
            {
                captures++;
                tween.applyStep = delegate
                {
                    applied++;
                    lastFraction = tween.fraction;
                    lastPhase = Native.FramePhase();
                };
            };
        }

        public static GameObject Fresh(string name)
        {
            Tweener.registry.Clear();
            RegisterTestKind();
            applied = captures = 0;
            lastFraction = -1f;
            lastPhase = null;
            return new GameObject(name);
        }

        public static Tweener Launch(GameObject target, params object[] pairs)
        {
            Hashtable table = Tweener.NormalizeArgs(Tweener.BuildTable(pairs));
            Tweener.Deploy(target, table);
            Component[] tweens = target.GetComponents(typeof(Tweener));
            return tweens.Length > 0 ? (Tweener)tweens[tweens.Length - 1] : null;
        }

        public static int Lines(string log)
        {
            return log.Length == 0 ? 0 : log.Split('\n').Length - 1;
        }
    }

    public class TweenTableTests
    {
        [Test]
        public void BuildingAndNormalizingTables()
        {
            Native.StartLogCapture();
            Assert.IsNull(Tweener.BuildTable("duration", 1f, "curve"));
            Assert.AreEqual(1, TweenFixture.Lines(Native.TakeLog()), "an odd list logs one error");

            Hashtable caller = Tweener.BuildTable("Duration", 2, "startDelay", 0.25, "kind", "turn");
            Hashtable table = Tweener.NormalizeArgs(caller);
            Assert.AreEqual(typeof(float), table["duration"].GetType());
            Assert.AreEqual(2f, (float)table["duration"]);
            Assert.AreEqual(0.25f, (float)table["startdelay"]);
            Assert.AreEqual("turn", table["kind"]);
            Assert.AreEqual(typeof(float), caller["Duration"].GetType(), "numbers are converted in the caller's table");

            Native.StartLogCapture();
            Assert.IsNull(Tweener.NormalizeArgs(Tweener.BuildTable("Curve", 1, "curve", 2)));
            Assert.IsNull(Tweener.BuildTable("curve", 1, "curve", 2));
            Assert.AreEqual(2, TweenFixture.Lines(Native.TakeLog()), "each duplicate logs one error");
            Assert.AreEqual(15, Tweener.NewTweenId().Length);
        }

        [Test]
        public void ReadingATableAppliesDefaultsAndParsesNames()
        {
            GameObject target = TweenFixture.Fresh("Reader");
            Native.StartLogCapture();
            Tweener tween = TweenFixture.Launch(target, "kind", TweenFixture.TestKind, "curve", "no such curve", "repeat", "sometimes");
            string log = Native.TakeLog();
            Assert.AreEqual(2, TweenFixture.Lines(log), log);
            Assert.Contains("curve", log);
            Assert.Contains("repeat", log);
            Assert.AreEqual((int)TweenCurve.ExponentialOut, tween.curveType);
            Assert.AreEqual((int)RepeatMode.Once, tween.repeatMode);
            Assert.AreEqual(1f, tween.duration);
            Assert.AreEqual(0f, tween.startDelay);
            Assert.AreEqual(15, tween.uniqueId.Length);
            Assert.IsTrue(Tweener.registry[0] == tween.args);

            Tweener second = TweenFixture.Launch(target, "kind", "other", "curve", "circularOUT", "repeat", 2, "colorslot", ColorSlot._Emission,
                                                 "realclock", true, "coordinatespace", "world");
            Assert.IsTrue(second != tween, "the second launch reads its own table");
            Assert.AreEqual((int)TweenCurve.CircularOut, second.curveType);
            Assert.AreEqual((int)RepeatMode.BackAndForth, second.repeatMode);
            Assert.AreEqual((int)ColorSlot._Emission, second.colorSlotValue);
            Assert.AreEqual((int)Space.World, second.moveSpace);
            Assert.IsTrue(second.realClock);
            Assert.AreEqual("other", second.kindName);
            Assert.AreEqual(2, Tweener.registry.Count);
            SceneCleanup.Clean(target);
        }

        // Damaged tables from scene data: each ends in one error or warning and nothing escapes.
        [Test]
        public void DamagedTablesEndInOneLineEach()
        {
            object[][] cases =
            {
                new object[] { "kind", TweenFixture.TestKind, "duration", "long" },
                new object[] { "kind", TweenFixture.TestKind, "startdelay", true },
                new object[] { "kind", TweenFixture.TestKind, "realclock", 1 },
                new object[] { "kind", TweenFixture.TestKind, "curve", new Vector3(1f, 2f, 3f) },
                new object[] { "kind", TweenFixture.TestKind, "colorslot", "_Glow" },
                new object[] { "kind", TweenFixture.TestKind, "coordinatespace", "sideways" },
                new object[] { "kind", 7, "duration", 1f },
                new object[] { "kind", TweenFixture.TestKind, "Duration", 1f, "DURATION", 2f },
                new object[] { "kind", TweenFixture.TestKind, "duration" },
                new object[] { "kind", TweenFixture.TestKind, "begincall", 3f },
            };
            foreach (object[] pairs in cases)
            {
                GameObject target = TweenFixture.Fresh("Damaged");
                Native.StartLogCapture();
                TweenFixture.Launch(target, pairs);
                Native.RunFrame();
                Native.RunFrame();
                string log = Native.TakeLog();
                Assert.AreEqual(1, TweenFixture.Lines(log), string.Join(",", Array.ConvertAll(pairs, p => "" + p)) + ": " + log);
                SceneCleanup.Clean(target);
            }
            Assert.AreEqual(0, Tweener.registry.Count, "refused tweens leave no table behind");
        }
    }

    static class SceneCleanup
    {
        // Destroys the object now and lets the frame end.
        public static void Clean(GameObject target)
        {
            Native.DestroyImmediate(target);
            Native.RunFrame();
        }
    }

    public class TweenCurveTests
    {
        [Test]
        public void EveryCurveRunsFromStartToEnd()
        {
            Tweener tween = TweenFixture.Launch(TweenFixture.Fresh("Curves"), "kind", TweenFixture.TestKind);
            const float from = 2f, to = 10f, d = to - from;
            for (int curve = 0; curve <= 27; curve++)
            {
                tween.curveType = curve;
                tween.SelectCurve();
                Assert.IsTrue(tween.curveFunction != null, "curve " + curve);
                float start = tween.curveFunction(from, to, 0f), end = tween.curveFunction(from, to, 1f);
                float wantStart = curve == 15 ? from + d / 1024f : curve == 17 ? from + d / 2048f : from;
                float wantEnd = curve == 16 ? from + d * 1023f / 1024f : curve == 17 ? to - d / 2048f : to;
                Assert.IsTrue(Math.Abs(start - wantStart) < 1e-4f, (TweenCurve)curve + " at 0: " + start);
                Assert.IsTrue(Math.Abs(end - wantEnd) < 1e-4f, (TweenCurve)curve + " at 1: " + end);
            }
            tween.curveType = (int)TweenCurve.Impulse;
            tween.SelectCurve();
            Assert.IsTrue(tween.curveFunction == null);
            tween.curveType = -1;
            tween.SelectCurve();
            Assert.IsTrue(tween.curveFunction == null);
            SceneCleanup.Clean(tween.gameObject);
        }

        [Test]
        public void EveryCurveNumberSelectsTheFunctionOfItsName()
        {
            Tweener tween = TweenFixture.Launch(TweenFixture.Fresh("Curve names"), "kind", TweenFixture.TestKind);
            for (int curve = 0; curve < (int)TweenCurve.Impulse; curve++)
            {
                tween.curveType = curve;
                tween.SelectCurve();
                Assert.AreEqual(((TweenCurve)curve).ToString(), tween.curveFunction.Method.Name, "curve " + curve);
            }
            foreach (int none in new[] { (int)TweenCurve.Impulse, -1, 99 })
            {
                tween.curveType = none;
                tween.SelectCurve();
                Assert.IsNull(tween.curveFunction, "curve " + none);
            }
            SceneCleanup.Clean(tween.gameObject);
        }

        [Test]
        public void CurveEdgesAndHelpers()
        {
            Tweener tween = TweenFixture.Launch(TweenFixture.Fresh("Edges"), "kind", TweenFixture.TestKind);
            object[][] cases =
            {
                new object[] { "Linear(1.5)", tween.Linear(2f, 6f, 1.5f), 6f },
                new object[] { "QuadraticIn(1.5)", tween.QuadraticIn(2f, 6f, 1.5f), 2f + 2.25f * 4f },
                new object[] { "AngleLerp(350,10)", tween.AngleLerp(350f, 10f, 0.5f), 360f },
                new object[] { "AngleLerp(10,350)", tween.AngleLerp(10f, 350f, 0.5f), 0f },
                new object[] { "AngleLerp(10,50)", tween.AngleLerp(10f, 50f, 0.5f), 30f },
                new object[] { "ImpulseWave(1,0.075)", tween.ImpulseWave(1f, 0.075f), 0.5946f },
                new object[] { "ImpulseWave(1,1)", tween.ImpulseWave(1f, 1f), 0f },
                new object[] { "DampedWobble(2)", tween.DampedWobble(2f, 6f, 2f), 6f },
                new object[] { "BounceOut(0.5)", tween.BounceOut(0f, 1f, 0.5f), 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f },
                new object[] { "CubicInOut(0.25)", tween.CubicInOut(0f, 8f, 0.25f), 0.5f },
            };
            foreach (object[] c in cases)
                Assert.IsTrue(Math.Abs((float)c[1] - (float)c[2]) < 1e-4f, c[0] + " = " + c[1] + ", expected " + c[2]);
            Assert.IsTrue(tween.ElasticOut(0f, 1f, 0.1f) > 1f, "ElasticOut overshoots early");
            SceneCleanup.Clean(tween.gameObject);
        }
    }

    public class TweenPathTests
    {
        static void Near(Vector3 want, Vector3 got, string what)
        {
            Assert.IsTrue((want - got).magnitude < 1e-4f, what + ": " + got);
        }

        [Test]
        public void OpenAndClosedPaths()
        {
            Vector3[] line = { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(2f, 0f, 0f) };
            Near(line[0], Tweener.PathPoint(line, 0f), "start");
            Near(line[1], Tweener.PathPoint(line, 0.5f), "middle");
            Near(line[2], Tweener.PathPoint(line, 1f), "end");
            Assert.IsTrue(Tweener.PathPoint(line, 1.2f).x > 2f, "past the end continues the last section");
            Assert.IsTrue(Math.Abs(Tweener.MeasurePath(line) - 2f) < 1e-3f, "length " + Tweener.MeasurePath(line));

            Vector3[] loop = { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(1f, 1f, 0f), new Vector3(0f, 0f, 0f) };
            Vector3[] padded = Tweener.PadPath(loop);
            Assert.AreEqual(6, padded.Length);
            Near(new Vector3(1f, 1f, 0f), padded[0], "control before the start");
            Near(new Vector3(1f, 0f, 0f), padded[5], "control after the end");

            Vector3[] open = Tweener.PadPath(line);
            Near(new Vector3(-1f, 0f, 0f), open[0], "mirrored start control");
            Near(new Vector3(3f, 0f, 0f), open[4], "mirrored end control");
        }

        [Test]
        public void SplineSectionsShareTheRangeEvenly()
        {
            Vector3[] entries = { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(2f, 5f, 0f), new Vector3(7f, 1f, 0f), new Vector3(9f, 9f, 0f) };
            var spline = new TweenSpline(entries);
            entries[2] = Vector3.zero;
            Assert.AreEqual(new Vector3(2f, 5f, 0f), spline.points[2], "the spline keeps its own copy");
            Vector3 a = spline.points[1], b = spline.points[2], c = spline.points[3], d = spline.points[4];
            const float u = 0.5f;
            Vector3 want = 0.5f * ((-a + 3f * b - 3f * c + d) * (u * u * u) + (2f * a - 5f * b + 4f * c - d) * (u * u) + (-a + c) * u + 2f * b);
            Near(want, spline.PointAt(0.75f), "second section at u = 0.5");
            Near(spline.points[1], spline.PointAt(0f), "start");
            Near(spline.points[3], spline.PointAt(1f), "end");
        }
    }

    public class TweenLifeTests
    {
        [Test]
        public void IdenticalRelaunchIsDroppedAndAChangedOneReplaces()
        {
            GameObject target = TweenFixture.Fresh("Conflicts");
            Tweener first = TweenFixture.Launch(target, "kind", TweenFixture.TestKind, "duration", 5f);
            Native.RunFrame();
            Assert.IsTrue(first.running);
            Tweener same = TweenFixture.Launch(target, "kind", TweenFixture.TestKind, "duration", 5f);
            Native.RunFrame();
            Assert.IsTrue(first, "the running tween stays");
            Assert.IsFalse(same, "the identical one is dropped");
            Assert.AreEqual(1, Tweener.TallyTweens(target));
            Assert.AreEqual(1, Tweener.registry.Count);

            Tweener changed = TweenFixture.Launch(target, "kind", TweenFixture.TestKind, "duration", 6f);
            Native.RunFrame();
            Assert.IsFalse(first, "a changed relaunch replaces the running tween");
            Assert.IsTrue(changed && changed.running);
            Assert.AreEqual(1, Tweener.registry.Count);
            Assert.IsTrue(Tweener.registry[0] == changed.args);
            SceneCleanup.Clean(target);
        }

        [Test]
        public void BeginMessageWaitsForTheStartDelay()
        {
            GameObject target = TweenFixture.Fresh("Delayed");
            Native.AddScriptTo<TweenReceiver>(target.transform);
            Native.SetClock(0.0);
            Native.StartLogCapture();
            Tweener tween = TweenFixture.Launch(target, "kind", TweenFixture.TestKind, "startdelay", 0.5f,
                                                "begincall", "TweenBegan", "begincallpayload", "first");
            Native.RunFrame();
            Native.SetClock(0.4);
            Native.RunFrame();
            Assert.IsFalse(tween.running);
            Assert.AreEqual("", Native.TakeLog());
            Native.StartLogCapture();
            Native.SetClock(0.6);
            Native.RunFrame();
            Assert.AreEqual("began first\n", Native.TakeLog());
            Assert.IsTrue(tween.running);
            Native.SetClock(-1.0);
            SceneCleanup.Clean(target);
        }

        [Test]
        public void StoppingARoutineByNameDoesNotResumeItsWaiter()
        {
            NestedRoutineProbe probe = Native.AddScriptToNewGameObject<NestedRoutineProbe>();
            Native.SetClock(0.0);
            Native.RunFrame();
            probe.StopCoroutine("Inner");
            Native.SetClock(1.0);
            Native.RunFrame();
            Native.RunFrame();
            Assert.IsFalse(probe.outerResumed);
            Native.SetClock(-1.0);
            SceneCleanup.Clean(probe.gameObject);
        }

        [Test]
        public void DestroyedTweensAndOwnersLeaveTheRegistry()
        {
            GameObject owner = TweenFixture.Fresh("Doomed");
            TweenFixture.Launch(owner, "kind", TweenFixture.TestKind);
            GameObject other = new GameObject("Other");
            Tweener tween = TweenFixture.Launch(other, "kind", TweenFixture.TestKind);
            Native.RunFrame();
            Assert.AreEqual(2, Tweener.TallyAllTweens());
            Native.DestroyImmediate(owner);
            Assert.AreEqual(1, Tweener.registry.Count);
            Native.DestroyImmediate(tween);
            Assert.AreEqual(0, Tweener.registry.Count);
            Tweener.SuspendAllTweens();
            Tweener.HaltAllTweens();
            SceneCleanup.Clean(other);
        }
    }

    public class TweenControlTests
    {
        [Test]
        public void SuspendThawHaltAndTallyByType()
        {
            GameObject target = TweenFixture.Fresh("Controlled");
            GameObject child = new GameObject("Child");
            Native.SetParent(child.transform, target.transform);
            Tweener move = TweenFixture.Launch(target, "kind", "translate", "mode", "toward");
            Tweener turn = TweenFixture.Launch(target, "kind", "turn", "mode", "offset");
            Tweener childTurn = TweenFixture.Launch(child, "kind", "turn", "mode", "toward");
            Assert.AreEqual(2, Tweener.TallyTweens(target));
            Assert.AreEqual(1, Tweener.TallyTweens(target, "TRANSLATEtow"));
            Assert.AreEqual(2, Tweener.TallyAllTweens("turn"));

            Tweener.SuspendTweens(target, "turn");
            Assert.IsTrue(move.enabled && !move.paused);
            Assert.IsTrue(!turn.enabled && turn.paused);
            Assert.IsTrue(childTurn.enabled, "children only when asked");
            Tweener.SuspendTweens(target, "turn", true);
            Assert.IsFalse(childTurn.enabled);
            Tweener.ThawTweens(target, true);
            Assert.IsTrue(turn.enabled && !turn.paused && childTurn.enabled);

            Tweener.HaltAllTweens("turnoff");
            Native.RunFrame();
            Assert.IsFalse(turn);
            Assert.AreEqual(2, Tweener.registry.Count);
            Tweener.HaltAllTweens();
            Assert.AreEqual(0, Tweener.registry.Count);
            Native.RunFrame();
            Assert.AreEqual(0, Tweener.TallyTweens(target) + Tweener.TallyTweens(child));
            SceneCleanup.Clean(target);
        }

        [Test]
        public void SuspendingAllCutsADelayOncePerTween()
        {
            GameObject target = TweenFixture.Fresh("Waiting");
            Tweener first = TweenFixture.Launch(target, "kind", TweenFixture.TestKind, "startdelay", 1f);
            TweenFixture.Launch(target, "kind", "other", "startdelay", 1f);
            Native.SetClock(0.0);
            Native.RunFrame();
            float before = first.startDelay;
            first.delayBegan -= 0.3f;
            Tweener.SuspendAllTweens();
            Assert.IsTrue(Math.Abs(first.startDelay - (before - 0.3f)) < 1e-4f, "remaining delay " + first.startDelay);
            Tweener.ThawAllTweens();
            Assert.IsTrue(first.enabled && first.pausedInDelay);
            Native.SetClock(-1.0);
            SceneCleanup.Clean(target);
        }

        [Test]
        public void FadeOverlayIsAddedOnce()
        {
            Texture2D texture = new Texture2D(4, 4);
            GameObject overlay = Tweener.AddFadeOverlay(texture, 5);
            Assert.IsTrue(overlay);
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 5f), overlay.transform.position);
            GUITexture image = (GUITexture)overlay.GetComponent(typeof(GUITexture));
            Assert.IsTrue(image.texture == texture);
            Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 0f), image.color);
            Assert.IsNull(Tweener.AddFadeOverlay(texture));
            Tweener.SetFadeDepth(7);
            Assert.AreEqual(7f, overlay.transform.position.z);
            Native.DestroyImmediate(overlay);
            GameObject again = Tweener.AddFadeOverlay(texture);
            Assert.IsTrue(again, "a destroyed overlay can be added again");
            Assert.AreEqual((float)TweenDefaults.fadeDepth, again.transform.position.z);
            Native.DestroyImmediate(again);
        }
    }
}
