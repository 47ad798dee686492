// The tween core played in game time: the host's stepped clock moves Time.time, Time.deltaTime,
// real time and WaitForSeconds by fixed frames, so delays, durations, repeats and the messages can
// be checked against the frame they arrive in.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    // Keeps the game time at which each tween message arrived, and the fraction last applied then.
    public class TweenTimes : MonoBehaviour
    {
        public static List<float> began = new List<float>(), ended = new List<float>(), endFractions = new List<float>();
        public static void Clear()
        {
            began.Clear();
            ended.Clear();
            endFractions.Clear();
        }
        void Began() { began.Add(Time.time); }
        void Ended()
        {
            ended.Add(Time.time);
            endFractions.Add(TweenFixture.lastFraction);
        }
    }

    static class GameClock
    {
        public const float Frame = 0.02f;

        public static void Run(float seconds)
        {
            int frames = (int)Math.Round(seconds / Frame);
            for (int i = 0; i < frames; i++)
                Native.StepTime(Frame);
        }

        // Game time from `since`, checked to lie between `want` and two frames later: a coroutine
        // waits for the first frame at or after its time, and a pass finishes in the frame after
        // its last step.
        public static void At(float want, float got, float since, string what)
        {
            float at = got - since;
            Assert.IsTrue(at >= want - 1e-4f && at <= want + Frame * 2.01f, what + " at " + at + " s, expected " + want + " s");
        }

        public static GameObject Timed(string name)
        {
            GameObject target = TweenFixture.Fresh(name);
            Native.AddScriptTo<TweenTimes>(target.transform);
            TweenTimes.Clear();
            Native.StepTime(Frame);
            return target;
        }

        public static void End(GameObject target)
        {
            Time.timeScale = 1f;
            Native.StepTime(-1.0);
            SceneCleanup.Clean(target);
        }
    }

    public class TweenClockTests
    {
        const string Kind = TweenFixture.TestKind;

        [Test]
        public void DelayAndDurationInGameTime()
        {
            GameObject target = GameClock.Timed("Delayed move");
            float launched = Time.time;
            Tweener tween = TweenFixture.Launch(target, "kind", Kind, "startdelay", 0.5f, "duration", 1f,
                                                "begincall", "Began", "endcall", "Ended");
            GameClock.Run(0.4f);
            Assert.AreEqual(0, TweenFixture.applied, "nothing is applied during the delay");
            GameClock.Run(1.6f);
            Assert.AreEqual(1, TweenTimes.began.Count);
            Assert.AreEqual(1, TweenTimes.ended.Count);
            GameClock.At(0.5f, TweenTimes.began[0], launched, "begin message");
            GameClock.At(1f, TweenTimes.ended[0], TweenTimes.began[0], "end message");
            Assert.AreEqual(1f, TweenTimes.endFractions[0], "a pass ends exactly on its end");
            Assert.IsFalse(tween, "a finished tween is gone");
            Assert.AreEqual(0, Tweener.registry.Count);
            GameClock.End(target);
        }

        [Test]
        public void RestartPassesWaitTheDelayAndJumpBack()
        {
            GameObject target = GameClock.Timed("Restarting");
            float launched = Time.time;
            TweenFixture.Launch(target, "kind", Kind, "startdelay", 0.5f, "duration", 1f, "repeat", "restart",
                                "begincall", "Began", "endcall", "Ended");
            GameClock.Run(4.9f);
            Assert.AreEqual(3, TweenTimes.began.Count, "one begin per pass");
            Assert.AreEqual(3, TweenTimes.ended.Count, "one end per pass");
            for (int pass = 0; pass < 3; pass++)
            {
                GameClock.At(0.5f, TweenTimes.began[pass], pass == 0 ? launched : TweenTimes.ended[pass - 1], "begin of pass " + pass);
                GameClock.At(1f, TweenTimes.ended[pass], TweenTimes.began[pass], "end of pass " + pass);
                Assert.AreEqual(0f, TweenTimes.endFractions[pass], "the object is back at its start when pass " + pass + " ends");
            }
            Assert.AreEqual(1, TweenFixture.captures, "targets are captured once");
            GameClock.End(target);
        }

        [Test]
        public void BackAndForthPassesAlternate()
        {
            GameObject target = GameClock.Timed("Swinging");
            float launched = Time.time;
            TweenFixture.Launch(target, "kind", Kind, "duration", 0.5f, "repeat", RepeatMode.BackAndForth, "endcall", "Ended");
            GameClock.Run(0.7f);
            Assert.IsTrue(TweenFixture.lastFraction > 0f && TweenFixture.lastFraction < 0.7f, "the second pass runs backwards: " + TweenFixture.lastFraction);
            GameClock.Run(1.0f);
            Assert.AreEqual(3, TweenTimes.ended.Count);
            float[] ends = { 1f, 0f, 1f };
            for (int pass = 0; pass < 3; pass++)
            {
                GameClock.At(0.5f, TweenTimes.ended[pass], pass == 0 ? launched : TweenTimes.ended[pass - 1], "end of pass " + pass);
                Assert.AreEqual(ends[pass], TweenTimes.endFractions[pass], "pass " + pass + " ends where it was heading");
            }
            Assert.AreEqual(1, TweenFixture.captures, "targets are captured once");
            GameClock.End(target);
        }

        [Test]
        public void RealClockTweensRunWhileGameTimeStands()
        {
            GameObject target = GameClock.Timed("Real");
            GameObject other = new GameObject("Scaled");
            Time.timeScale = 0f;
            Tweener real = TweenFixture.Launch(target, "kind", Kind, "duration", 0.2f, "realclock", true, "endcall", "Ended");
            Tweener scaled = TweenFixture.Launch(other, "kind", Kind, "duration", 0.2f);
            GameClock.Run(0.3f);
            Assert.AreEqual(1, TweenTimes.ended.Count, "the real-clock tween finished");
            Assert.IsFalse(real);
            Assert.IsTrue(scaled.running);
            Assert.AreEqual(0f, scaled.elapsed, "the scaled tween waits with game time");
            SceneCleanup.Clean(other);
            GameClock.End(target);
        }

        [Test]
        public void RigidBodiesStepInTheFixedStepOnly()
        {
            PhysicsNative.StartPhysics();
            GameObject body = GameClock.Timed("Body");
            ((Rigidbody)body.AddComponent(typeof(Rigidbody))).useGravity = false;
            GameObject plain = new GameObject("Plain");
            Tweener bodyTween = TweenFixture.Launch(body, "kind", Kind, "duration", 5f);
            Tweener plainTween = TweenFixture.Launch(plain, "kind", Kind, "duration", 5f);
            Assert.IsTrue(bodyTween.bodyDriven && !plainTween.bodyDriven);
            var phases = new Dictionary<string, string>();
            for (int i = 0; i < 10; i++)
            {
                int before = TweenFixture.applied;
                Native.StepTime(GameClock.Frame);
                Assert.IsTrue(TweenFixture.applied > before, "frame " + i + " stepped");
            }
            bodyTween.applyStep = delegate { phases["body"] = Native.FramePhase(); };
            plainTween.applyStep = delegate { phases["plain"] = Native.FramePhase(); };
            Native.StepTime(GameClock.Frame);
            Assert.AreEqual("fixed", phases["body"]);
            Assert.AreEqual("update", phases["plain"]);
            SceneCleanup.Clean(plain);
            GameClock.End(body);
        }

        [Test]
        public void SuspendingInTheDelayKeepsTheRestForAfterTheThaw()
        {
            GameObject target = GameClock.Timed("Paused");
            Tweener tween = TweenFixture.Launch(target, "kind", Kind, "startdelay", 1f, "begincall", "Began");
            Native.StepTime(GameClock.Frame);
            while (Time.time - tween.delayBegan < 0.3f - 0.001f)
                Native.StepTime(GameClock.Frame);
            Tweener.SuspendTweens(target);
            Assert.IsTrue(Math.Abs(tween.startDelay - 0.7f) < 1e-3f, "remaining delay " + tween.startDelay);
            GameClock.Run(1.5f);
            Assert.AreEqual(0, TweenTimes.began.Count, "a suspended delay does not run out");
            float thawed = Time.time;
            Tweener.ThawTweens(target);
            GameClock.Run(1f);
            Assert.AreEqual(1, TweenTimes.began.Count, "it begins once");
            GameClock.At(0.7f, TweenTimes.began[0], thawed, "begin after the thaw");
            GameClock.End(target);
        }

        [Test]
        public void SmoothingHelpersFollowTheFrameTime()
        {
            Native.StepTime(0.1);
            Assert.IsTrue(Math.Abs(Tweener.SmoothFloat(0f, 10f, 2f) - 2f) < 1e-5f, "SmoothFloat " + Tweener.SmoothFloat(0f, 10f, 2f));
            Rect r = Tweener.SmoothRect(new Rect(0f, 0f, 10f, 10f), new Rect(10f, 10f, 0f, 20f), 5f);
            Assert.IsTrue(Math.Abs(r.x - 5f) < 1e-5f && Math.Abs(r.width - 5f) < 1e-5f && Math.Abs(r.height - 15f) < 1e-5f, "SmoothRect " + r);
            Native.StepTime(-1.0);
        }
    }
}
