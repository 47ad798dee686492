// Property animations and their runner: the base's timing (delays, repeats, ping-pong, pausing),
// the runner's pools, pass order and stop operations, its coroutines and their restart after the
// runner is destroyed, and the local position kind with its Launch factories.
using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // An animation kind of the tests: it logs each step under its name and the game time it ran at.
    public class ProbeAnim : VexAnimation
    {
        public const ANIM_TYPE ProbeType = (ANIM_TYPE)90;
        public static readonly List<string> steps = new List<string>();
        public string name;
        public object subject;
        public readonly List<float> times = new List<float>();
        public int startedCount, completedCount, delayElapsedCount, cycleRestartCount;

        public ProbeAnim(string name) { this.name = name; type = ProbeType; }

        public override object GetSubject() { return subject; }
        public override bool Begin(GameObject subject, AnimSettings settings) { return false; }
        public override void OnDelayElapsed() { delayElapsedCount++; }
        public override void OnCycleRestart() { cycleRestartCount++; }

        public override void ApplyValue()
        {
            steps.Add(name);
            times.Add(Time.time);
        }

        // Starts through the runner, counting its notifications.
        public ProbeAnim Run(object subject, float duration, float delay = 0f, AnimEventHandler completed = null)
        {
            this.subject = subject;
            AnimEventHandler count = a => completedCount++;
            TakeTiming(null, duration, delay, a => startedCount++, completed != null ? count + completed : count);
            AnimationRunner.Instance.AddActive(this);
            return this;
        }

        // Sets up the timing only, for stepping by hand.
        public ProbeAnim Timed(float duration, float delay, bool pingPong)
        {
            this.pingPong = pingPong;
            TakeTiming(null, duration, delay, a => startedCount++, a => completedCount++);
            running = true;
            return this;
        }
    }

    static class AnimFixture
    {
        static readonly List<Object> s_Made = new List<Object>();

        // A frame time that sums exactly in binary, so that runs end on the frame their duration names.
        public const float Frame = 0.125f;

        public static GameObject Object(string name, Vector3 localPosition)
        {
            GameObject go = new GameObject(name);
            s_Made.Add(go);
            go.transform.localPosition = localPosition;
            return go;
        }

        public static T Keep<T>(T made) where T : Object
        {
            s_Made.Add(made);
            return made;
        }

        public static void Frames(int count, float seconds = Frame)
        {
            for (int i = 0; i < count; i++)
                Native.StepTime(seconds);
        }

        public static void Near(Vector3 want, Vector3 got, string what, float eps = 1e-4f)
        {
            Assert.IsTrue((want - got).magnitude <= eps, what + ": expected " + want + ", got " + got);
        }

        public static void Near(float want, float got, string what, float eps = 1e-4f)
        {
            Assert.IsTrue(Math.Abs(want - got) <= eps, what + ": expected " + want + ", got " + got);
        }

        public static void Clean()
        {
            if (AnimationRunner.Exists)
                AnimationRunner.Instance.ClearAll();
            ProbeAnim.steps.Clear();
            Time.timeScale = 1f;
            Native.StepTime(-1.0);
            for (int i = s_Made.Count - 1; i >= 0; i--)
                if (s_Made[i] != null)
                    TalmarEngine.Object.DestroyImmediate(s_Made[i]);
            s_Made.Clear();
        }
    }

    public class AnimationTimingTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void ADelayFiresTheStartedHandlerWhenItRunsOutAndCarriesTheRestOfTheStep()
        {
            ProbeAnim anim = new ProbeAnim("A").Timed(1f, 0.5f, true);
            Assert.IsTrue(anim.Step(0.2f) && anim.Step(0.2f), "waiting");
            Assert.AreEqual(0, anim.startedCount + anim.delayElapsedCount + ProbeAnim.steps.Count, "nothing fires or applies during the wait");
            anim.Step(0.2f);
            Assert.AreEqual(1, anim.startedCount, "the third step fires the started handler");
            Assert.AreEqual(1, anim.delayElapsedCount, "and calls the delay hook");
            AnimFixture.Near(0.1f, anim.elapsed, "the part of the step beyond the wait runs");

            ProbeAnim none = new ProbeAnim("N").Timed(1f, -0.5f, true);
            for (int i = 0; i < 4; i++)
                none.Step(0.2f);
            Assert.AreEqual(0, none.startedCount + none.delayElapsedCount, "a negative delay never fires the started handler");
            AnimFixture.Near(0.8f, none.elapsed, "and runs at once");

            ProbeAnim now = new ProbeAnim("Z").Timed(1f, 0f, true);
            Assert.AreEqual(1, now.startedCount, "a zero delay fires inside the start");
        }

        [Test]
        public void EndlessRunsReflectOrRestartAndOneRunEndsOnItsLastStep()
        {
            // duration, ping-pong: the elapsed times and directions after each 0.3 s step, with the
            // started count (1 from the start) after the last one.
            var cases = new[]
            {
                new { pingPong = true, want = new[] { 0.3f, 0.6f, 0.9f, 0.8f, 0.5f, 0.2f, 0.1f }, dirs = new[] { 1, 1, 1, -1, -1, -1, 1 }, started = 2, restarts = 0 },
                new { pingPong = false, want = new[] { 0.3f, 0.6f, 0.9f, 0.2f, 0.5f }, dirs = new[] { 1, 1, 1, 1, 1 }, started = 2, restarts = 1 },
            };
            foreach (var c in cases)
            {
                ProbeAnim anim = new ProbeAnim("A").Timed(-1f, 0f, c.pingPong);
                for (int i = 0; i < c.want.Length; i++)
                {
                    Assert.IsTrue(anim.Step(0.3f), "an endless animation goes on");
                    AnimFixture.Near(c.want[i], anim.elapsed, "ping-pong " + c.pingPong + ", step " + (i + 1));
                    Assert.AreEqual((float)c.dirs[i], anim.direction, "direction at step " + (i + 1));
                }
                Assert.AreEqual(c.started, anim.startedCount, "started count, ping-pong " + c.pingPong);
                Assert.AreEqual(c.restarts, anim.cycleRestartCount, "restart hook, ping-pong " + c.pingPong);
                Assert.AreEqual(0, anim.completedCount, "never completes");
            }

            ProbeAnim once = new ProbeAnim("O").Timed(1f, 0f, true);
            Assert.IsTrue(once.Step(0.5f), "half way");
            Assert.IsFalse(once.Step(0.5f), "the step reaching the duration ends it");
            Assert.AreEqual(1, once.completedCount, "completed once");
            Assert.IsFalse(once.running, "no longer running");

            // A step longer than a whole cycle keeps the time inside the cycle.
            ProbeAnim jump = new ProbeAnim("J").Timed(-0.1f, 0f, true);
            jump.Step(0.35f);
            Assert.IsTrue(jump.elapsed >= 0f && jump.elapsed <= 0.1f, "elapsed " + jump.elapsed + " stays in the cycle");
        }

        [Test]
        public void DelayEachCycleWaitsAgainBeforeEveryRepeat()
        {
            foreach (bool pingPong in new[] { false, true })
            {
                ProbeAnim anim = new ProbeAnim("A").Timed(-1f, 0.5f, pingPong);
                anim.delayEachCycle = true;
                anim.Step(0.6f);
                Assert.AreEqual(1, anim.startedCount, "the first wait ran out");
                int stepsTo = pingPong ? 2 : 1;
                for (int i = 0; i < stepsTo; i++)
                    anim.Step(1f);
                Assert.IsTrue(anim.WaitLeft > 0f, "a new wait is armed at the repeat, ping-pong " + pingPong);
                Assert.AreEqual(1, anim.startedCount, "the started handler waits for it");
                anim.Step(0.6f);
                Assert.AreEqual(2, anim.startedCount, "and fires when it runs out, ping-pong " + pingPong);
                Assert.AreEqual(1f, anim.direction, "running forward again");
            }
        }

        [Test]
        public void PausingHoldsARunningAnimationAndCannotPauseAnIdleOne()
        {
            ProbeAnim anim = new ProbeAnim("A").Timed(1f, 0.3f, true);
            anim.Paused = true;
            anim.Step(0.5f);
            Assert.AreEqual(0.3f, anim.WaitLeft, "the wait is held");
            anim.Paused = false;
            anim.Step(0.5f);
            AnimFixture.Near(0.2f, anim.elapsed, "it goes on where it was");

            ProbeAnim idle = new ProbeAnim("I");
            idle.Paused = true;
            Assert.IsFalse(idle.Paused, "an animation that is not running stays unpaused");
        }
    }

    public class AnimationRunnerTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void AnimationsStartedInOneFrameAreSteppedNewestFirstFromTheNextFrame()
        {
            ProbeAnim a = new ProbeAnim("A").Run(null, 1f);
            new ProbeAnim("B").Run(null, 1f);
            Assert.AreEqual(1, Object.FindObjectsOfType(typeof(AnimationRunner)).Length, "one runner object");
            Assert.AreEqual(0, ProbeAnim.steps.Count, "nothing is stepped inside the start");
            AnimFixture.Frames(2);
            Assert.AreEqual("B A B A", string.Join(" ", ProbeAnim.steps.ToArray()));
            Assert.AreEqual(2, AnimationRunner.ActiveCount);
            AnimFixture.Near(0.25f, a.elapsed, "stepped by the frame time");
        }

        [Test]
        public void AStartInsideACompletedHandlerWaitsForTheNextPassAndTheEndedOneIsRecycled()
        {
            ProbeAnim c = new ProbeAnim("C");
            ProbeAnim a = new ProbeAnim("A").Run(null, 0.15f, 0f, done => c.Run(null, 1f));
            new ProbeAnim("B").Run(null, 1f);
            AnimFixture.Frames(1);
            Assert.AreEqual("B A", string.Join(" ", ProbeAnim.steps.ToArray()), "first pass");
            ProbeAnim.steps.Clear();
            AnimFixture.Frames(1);
            Assert.AreEqual("B", string.Join(" ", ProbeAnim.steps.ToArray()), "A ends without applying, C waits");
            Assert.AreEqual(1, a.completedCount, "A completed once");
            ProbeAnim.steps.Clear();
            AnimFixture.Frames(1);
            Assert.AreEqual("C B", string.Join(" ", ProbeAnim.steps.ToArray()), "C is stepped from the next pass");
            Assert.IsTrue(AnimationRunner.Instance.GetAnimation(ProbeAnim.ProbeType) == a, "the ended animation is handed out again");
            Assert.IsNull(a.CompletedHandler, "with its handlers cleared");
        }

        [Test]
        public void AnAnimationThatEndsAnotherInItsHandlerDoesNotBreakThePass()
        {
            // Listed C B A: B's end stops C (already stepped) and A (not yet stepped) in its handler.
            ProbeAnim a = new ProbeAnim("A").Run(null, 1f);
            ProbeAnim c = null;
            ProbeAnim b = new ProbeAnim("B").Run(null, 0.05f, 0f, done => { AnimationRunner.Instance.StopAnimation(a); AnimationRunner.Instance.StopAnimation(c); });
            c = new ProbeAnim("C").Run(null, 1f);
            AnimFixture.Frames(2);
            Assert.AreEqual("C", string.Join(" ", ProbeAnim.steps.ToArray()), "only C applied, once");
            Assert.AreEqual(0, AnimationRunner.ActiveCount, "all three left the list");
            Assert.IsTrue(a.completedCount == 1 && b.completedCount == 1 && c.completedCount == 1, "each completed once");
        }

        [Test]
        public void StopAnimationEndsOnceAndAnswersWhetherTheListIsEmpty()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            LocalPositionAnim anim = null;
            int completed = 0;
            anim = LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Absolute, new Vector3(4f, 0f, 0f), VexAnimation.Linear, 1f, 0f, null, a => completed++);
            AnimFixture.Frames(2);
            Assert.IsTrue(AnimationRunner.Instance.StopAnimation(anim, true), "the only animation: true");
            AnimFixture.Near(new Vector3(4f, 0f, 0f), go.transform.localPosition, "the end is written");
            Assert.AreEqual(1, completed, "fired once");
            Assert.IsFalse(AnimationRunner.Instance.StopAnimation(anim, true), "a second stop does nothing");
            Assert.AreEqual(1, completed, "and fires nothing");

            ProbeAnim x = new ProbeAnim("X").Run(null, 1f), y = new ProbeAnim("Y").Run(null, 1f);
            Assert.IsFalse(AnimationRunner.Instance.StopAnimation(x), "another one still runs");
            Assert.AreEqual(1, x.completedCount, "stopped where it stands, handler fired");
            Assert.IsTrue(AnimationRunner.Instance.StopAnimation(y));
        }

        [Test]
        public void StopsBySubjectAndTypeSpareTheOthersAndClearAllFiresNothing()
        {
            object subject = new object(), other = new object();
            ProbeAnim mine = new ProbeAnim("M").Run(subject, 1f);
            ProbeAnim theirs = new ProbeAnim("T").Run(other, 1f);
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            LocalPositionAnim move = LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Relative, Vector3.one, null, 1f, 0f, null, null);

            AnimationRunner.Instance.StopSubject(subject, VexAnimation.ANIM_TYPE.LocalPosition, false);
            Assert.IsTrue(mine.running, "the typed stop spares other kinds");
            AnimationRunner.Instance.StopSubject(go.transform);
            Assert.IsTrue(move.running, "the game object's animation is not the transform's");
            AnimationRunner.Instance.EndSubject(go);
            Assert.IsFalse(move.running, "ended by its game object");
            AnimFixture.Near(Vector3.one, go.transform.localPosition, "at its end");
            AnimationRunner.Instance.StopSubject(subject);
            Assert.IsTrue(!mine.running && theirs.running, "only the subject's animation stops");
            Assert.AreEqual(1, mine.completedCount);

            ProbeAnim p = new ProbeAnim("P").Run(subject, 1f);
            AnimFixture.Frames(1);
            AnimationRunner.Instance.PauseAll();
            AnimFixture.Frames(3);
            Assert.IsTrue(theirs.elapsed == 0.125f && p.elapsed == 0.125f, "paused animations stand still");
            AnimationRunner.Instance.ResumeAll();
            AnimFixture.Frames(1);
            AnimFixture.Near(0.25f, theirs.elapsed, "and go on when resumed");

            AnimationRunner.Instance.ClearAll();
            Assert.AreEqual(0, AnimationRunner.ActiveCount, "nothing left active");
            Assert.AreEqual(0, theirs.completedCount + p.completedCount, "no handler fired");
            Assert.IsFalse(theirs.running || p.running);
        }

        [Test]
        public void EndAllAndStopAllFromAHandlerStepPastTheFinishingAnimation()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            LocalPositionAnim far = LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Absolute, new Vector3(9f, 0f, 0f), null, 5f, 0f, null, null);
            ProbeAnim b = new ProbeAnim("B").Run(null, 1f);
            new ProbeAnim("Q").Run(null, 0.05f, 0f, done => AnimationRunner.Instance.EndAll());
            AnimFixture.Frames(1);
            Assert.AreEqual(0, AnimationRunner.ActiveCount, "every animation ended");
            Assert.AreEqual(1, b.completedCount, "once each");
            AnimFixture.Near(new Vector3(9f, 0f, 0f), go.transform.localPosition, "ended at its end");

            ProbeAnim s = new ProbeAnim("S").Run(null, 1f);
            new ProbeAnim("R").Run(null, 0.05f, 0f, done => AnimationRunner.Instance.StopAll());
            AnimFixture.Frames(1);
            Assert.AreEqual(0, AnimationRunner.ActiveCount, "every animation stopped");
            Assert.AreEqual(1, s.completedCount);
        }

        [Test]
        public void AnUnknownKindGivesNoAnimationAndEveryKnownOneItsClass()
        {
            Assert.IsNull(AnimationRunner.CreateAnimation((VexAnimation.ANIM_TYPE)20), "outside 0-19");
            for (int i = 0; i < 20; i++)
            {
                VexAnimation anim = AnimationRunner.CreateAnimation((VexAnimation.ANIM_TYPE)i);
                VexAnimation.ANIM_TYPE type = (VexAnimation.ANIM_TYPE)i;
                Assert.AreEqual(type.ToString() + "Anim", anim.GetType().Name, "class of kind " + i);
                Assert.AreEqual(type, anim.type, "type of kind " + i);
            }
        }
    }

    public class AnimationRunnerLoopTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void AfterTheRunnerIsDestroyedANewAnimationRunsToItsEndSteppedOncePerFrame()
        {
            ProbeAnim old = new ProbeAnim("Old").Run(null, -1f);
            AnimFixture.Frames(2);
            Object.DestroyImmediate(AnimationRunner.Instance.gameObject);
            Assert.IsFalse(AnimationRunner.Exists, "gone");

            // Started in the same frame as the old loop's last pass: the new loop must not pass now.
            ProbeAnim fresh = new ProbeAnim("New").Run(null, 0.35f);
            AnimFixture.Frames(5);
            Assert.AreEqual(1, fresh.completedCount, "the new animation ran to its end");
            var seen = new HashSet<float>();
            foreach (float t in old.times)
                Assert.IsTrue(seen.Add(t), "the old animation was stepped twice in the frame at " + t + " s");
            Assert.AreEqual(7, old.times.Count, "and kept running under the new runner");
        }

        [Test]
        public void TheKitsCoroutinesCannotBeResetAndARestartWaitsForTheRunningLoop()
        {
            AnimationRunner runner = AnimationRunner.Instance;
            SpriteAnimationTicker ticker = SpriteAnimationTicker.Instance;
            var coroutines = new IEnumerator[] { runner.WaitAndStart(), runner.AnimLoop(), ticker.WaitAndStart(), ticker.TickLoop() };
            foreach (IEnumerator c in coroutines)
                Assert.Throws<NotSupportedException>(() => c.Reset());

            // Both loops running: a restart keeps waiting and starts no second loop.
            new ProbeAnim("A").Run(null, -1f);
            ticker.StartTicking();
            AnimFixture.Frames(2);
            int runnerLoops = Native.CoroutineCount(runner), tickerLoops = Native.CoroutineCount(ticker);
            IEnumerator runnerRestart = runner.WaitAndStart(), tickerRestart = ticker.WaitAndStart();
            for (int i = 0; i < 3; i++)
                Assert.IsTrue(runnerRestart.MoveNext() && tickerRestart.MoveNext(), "still waiting, step " + i);
            Assert.AreEqual(runnerLoops, Native.CoroutineCount(runner), "no second stepping loop");
            Assert.AreEqual(tickerLoops, Native.CoroutineCount(ticker), "no second ticking loop");
            Object.DestroyImmediate(ticker.gameObject);
        }

        [Test]
        public void AnimationsStandStillWhileTheTimeScaleIsZero()
        {
            ProbeAnim anim = new ProbeAnim("A").Run(null, 1f);
            AnimFixture.Frames(2);
            Time.timeScale = 0f;
            AnimFixture.Frames(3);
            AnimFixture.Near(0.25f, anim.elapsed, "held at time scale 0");
            Time.timeScale = 1f;
            AnimFixture.Frames(1);
            AnimFixture.Near(0.375f, anim.elapsed, "going on at time scale 1");
        }
    }

    public class LocalPositionAnimTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void ModesFormTheEndFromTheStartAndTheGivenValue()
        {
            var cases = new[]
            {
                new { mode = VexAnimation.VALUE_MODE.Relative, to = new Vector3(2f, 2f, 2f), end = new Vector3(5f, 3f, 3f) },
                new { mode = VexAnimation.VALUE_MODE.Absolute, to = new Vector3(2f, 2f, 2f), end = new Vector3(2f, 2f, 2f) },
                new { mode = VexAnimation.VALUE_MODE.Explicit, to = new Vector3(-1f, 0f, 0f), end = new Vector3(-1f, 0f, 0f) },
            };
            foreach (var c in cases)
            {
                GameObject go = AnimFixture.Object("Mover", new Vector3(3f, 1f, 1f));
                int done = 0;
                LocalPositionAnim anim = LocalPositionAnim.Launch(go, c.mode, c.to, VexAnimation.Linear, 0.5f, 0f, null, a => done++);
                AnimFixture.Frames(2);
                AnimFixture.Near((new Vector3(3f, 1f, 1f) + c.end) * 0.5f, go.transform.localPosition, c.mode + " half way");
                AnimFixture.Frames(2);
                AnimFixture.Near(c.end, go.transform.localPosition, c.mode + " end");
                Assert.AreEqual(1, done, c.mode + " completed once");
                Assert.IsFalse(anim.running);
            }
        }

        [Test]
        public void ExplicitStartsAtItsFromValueAtOnceOrWhenTheDelayRunsOut()
        {
            GameObject go = AnimFixture.Object("Mover", new Vector3(7f, 0f, 0f));
            LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Explicit, Vector3.zero, Vector3.one, null, 1f, 0f, null, null);
            AnimFixture.Near(Vector3.zero, go.transform.localPosition, "written inside the start");

            GameObject late = AnimFixture.Object("Late", new Vector3(7f, 0f, 0f));
            LocalPositionAnim.Launch(late, VexAnimation.VALUE_MODE.Explicit, Vector3.zero, Vector3.one, null, 1f, 0.25f, null, null);
            AnimFixture.Frames(1);
            AnimFixture.Near(new Vector3(7f, 0f, 0f), late.transform.localPosition, "untouched during the delay");
            AnimFixture.Frames(1);
            AnimFixture.Near(Vector3.zero, late.transform.localPosition, "at its start when the delay ran out with the step");
            AnimFixture.Frames(1);
            AnimFixture.Near(new Vector3(0.125f, 0.125f, 0.125f), late.transform.localPosition, "on its path once the delay ran out");
        }

        [Test]
        public void RelativeWithADelayStartsFromWhereTheObjectMovedAndEndsAtTheEndOfItsStart()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Relative, new Vector3(1f, 0f, 0f), null, 0.5f, 0.25f, null, null);
            AnimFixture.Frames(1);
            go.transform.localPosition = new Vector3(10f, 0f, 0f);
            AnimFixture.Frames(2);
            AnimFixture.Near(new Vector3(10.25f, 0f, 0f), go.transform.localPosition, "from the moved position");
            AnimFixture.Frames(3);
            AnimFixture.Near(new Vector3(1f, 0f, 0f), go.transform.localPosition, "the end computed at the start");
        }

        [Test]
        public void EndlessRelativeRepeatsCarryOnOrReplay()
        {
            foreach (bool reset in new[] { false, true })
            {
                GameObject go = AnimFixture.Object("Mover", Vector3.zero);
                LocalPositionAnim anim = (LocalPositionAnim)AnimationRunner.Instance.GetAnimation(VexAnimation.ANIM_TYPE.LocalPosition);
                anim.pingPong = false;
                anim.resetEachCycle = reset;
                anim.Begin(go, VexAnimation.VALUE_MODE.Relative, new Vector3(1f, 0f, 0f), null, -0.5f, 0f, null, null);
                AnimFixture.Frames(10);
                AnimFixture.Near(new Vector3(reset ? 0.5f : 2.5f, 0f, 0f), go.transform.localPosition, "reset each cycle " + reset);
                AnimationRunner.Instance.StopAnimation(anim);
            }
        }

        [Test]
        public void ADestroyedSubjectEndsTheAnimationOnceAndAMissingOneStartsNothing()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            int done = 0;
            LocalPositionAnim anim = LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Absolute, Vector3.one, null, 1f, 0f, null, a => done++);
            AnimFixture.Frames(1);
            Object.DestroyImmediate(go);
            AnimFixture.Frames(2);
            Assert.AreEqual(1, done, "completed once");
            Assert.AreEqual(0, AnimationRunner.ActiveCount, "and taken out");

            LocalPositionAnim none = LocalPositionAnim.Launch(null, VexAnimation.VALUE_MODE.Absolute, Vector3.one, null, 1f, 0f, null, a => done++);
            Assert.IsFalse(none.running, "a missing subject starts nothing");
            Assert.AreEqual(0, AnimationRunner.ActiveCount);
        }

        [Test]
        public void RestartRunsAgainFromTheCurrentPositionInRelativeMode()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            LocalPositionAnim anim = LocalPositionAnim.Launch(go, VexAnimation.VALUE_MODE.Relative, new Vector3(0f, 2f, 0f), null, 0.25f, 0f, null, null);
            AnimFixture.Frames(3);
            AnimFixture.Near(new Vector3(0f, 2f, 0f), go.transform.localPosition, "first run");
            anim.Restart();
            AnimFixture.Frames(3);
            AnimFixture.Near(new Vector3(0f, 4f, 0f), go.transform.localPosition, "the restart moved on from there");
            Assert.AreEqual(0, AnimationRunner.ActiveCount, "and ended again");
        }
    }
}
