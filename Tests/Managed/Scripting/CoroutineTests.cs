// Coroutines as scripts see them: where each yield resumes within the frame, waiting on another
// coroutine, stopping by name or all at once, and the lifetime of the native records.
using System;
using System.Collections;
using TalmarEngine;

namespace TalmarTests
{
    // Counts its Updates and records where each step of its coroutines ran: "resume@2:afterFixed" is
    // the fixed pass of the frame after the second Update.
    public class Stepper : MonoBehaviour
    {
        public string log = "";
        public int frame = 0;
        public object startInUpdate;
        public bool hasStartInUpdate;

        void Update()
        {
            frame++;
            if (hasStartInUpdate)
            {
                hasStartInUpdate = false;
                StartCoroutine(Yielding(startInUpdate, 1));
            }
        }

        public void Note(string what) { log += what + "@" + frame + ":" + Native.FramePhase() + ";"; }

        public IEnumerator Yielding(object value, int times)
        {
            Note("start");
            for (int i = 0; i < times; i++)
            {
                yield return value;
                Note("resume");
            }
        }

        public IEnumerator Loop()
        {
            while (true)
            {
                yield return null;
                Note("loop");
            }
        }

        public IEnumerator WaitFor(Coroutine other, string name)
        {
            Note(name + " waits");
            yield return other;
            Note(name + " resumed");
        }

        public Coroutine waitTarget;
        public IEnumerator Waiter()
        {
            yield return waitTarget;
            Note("waiter resumed");
        }

        public IEnumerator EndsAtOnce()
        {
            Note("ran");
            yield break;
        }

        public IEnumerator Throws()
        {
            yield return null;
            throw new InvalidOperationException("broken step");
        }
    }

    // Start in coroutine form, driven by the lifecycle.
    public class CoroutineStart : MonoBehaviour
    {
        public string log = "";
        IEnumerator Start()
        {
            log += "start;";
            yield return null;
            log += "resumed;";
        }
    }

    public class CoroutineTests
    {
        static Stepper NewStepper()
        {
            Stepper s = Native.AddScriptToNewGameObject<Stepper>();
            Native.RunFrame(); // frame 1: Start and the first Update
            s.log = "";
            return s;
        }

        // Each yield value started from Update in frame 2: the pass and frame of its resumption.
        [Test]
        public void YieldValuesResumeInTheirPass()
        {
            object[][] cases = {
                new object[] { null, "resume@3:afterUpdate;" },
                new object[] { 42, "resume@3:afterUpdate;" },
                new object[] { new WaitForFixedUpdate(), "resume@2:afterFixed;" },
                new object[] { new WaitForEndOfFrame(), "resume@2:endOfFrame;" },
            };
            foreach (object[] c in cases)
            {
                Stepper s = NewStepper();
                s.startInUpdate = c[0];
                s.hasStartInUpdate = true;
                Native.RunFrame();
                Native.RunFrame();
                Native.RunFrame();
                Assert.AreEqual("start@2:update;" + c[1], s.log, "yield " + (c[0] ?? "null"));
            }
        }

        [Test]
        public void WaitForSecondsResumesInTheFirstPerFramePassAtOrAfterItsTime()
        {
            Stepper s = NewStepper();
            try
            {
                Native.SetClock(10.0);
                s.StartCoroutine(s.Yielding(new WaitForSeconds(0.5f), 1));
                double[] clock = { 10.25, 10.5, 10.75 };
                foreach (double t in clock)
                {
                    Native.SetClock(t);
                    Native.RunFrame();
                }
                Assert.AreEqual("start@1:;resume@3:afterUpdate;", s.log);
            }
            finally
            {
                Native.SetClock(-1.0);
            }
        }

        [Test]
        public void YieldNullStartedOutsideAFrameResumesInTheNextFramesFirstPerFramePass()
        {
            Stepper s = NewStepper();
            s.StartCoroutine(s.Yielding(null, 2));
            Native.RunFrame();
            Native.RunFrame();
            Assert.AreEqual("start@1:;resume@2:afterUpdate;resume@3:afterUpdate;", s.log);
        }

        [Test]
        public void CoroutineEndingInItsFirstStepGivesNullAndFreesItsRecord()
        {
            Stepper s = NewStepper();
            int live = Native.LiveCoroutineCount();
            Assert.IsNull(s.StartCoroutine(s.EndsAtOnce()), "by enumerator");
            Assert.IsNull(s.StartCoroutine("EndsAtOnce"), "by name");
            Assert.AreEqual("ran@1:;ran@1:;", s.log);
            Assert.AreEqual(live, Native.LiveCoroutineCount(), "no record left");
            Assert.AreEqual(0, Native.CoroutineCount(s));
        }

        [Test]
        public void SecondWaiterIsReportedAndNeverResumes()
        {
            Stepper s = NewStepper();
            Coroutine target = s.StartCoroutine(s.Yielding(null, 2));
            Native.StartLogCapture();
            s.StartCoroutine(s.WaitFor(target, "first"));
            s.StartCoroutine(s.WaitFor(target, "second"));
            string logged = Native.TakeLog();
            Assert.Contains("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!", logged);
            Native.RunFrame();
            Native.RunFrame();
            Native.RunFrame();
            // The first waiter resumes within the step in which the target finished.
            Assert.AreEqual("start@1:;first waits@1:;second waits@1:;resume@2:afterUpdate;resume@3:afterUpdate;first resumed@3:afterUpdate;", s.log);
        }

        [Test]
        public void YieldingAFinishedCoroutineContinuesInTheSameStep()
        {
            Stepper s = NewStepper();
            Coroutine target = s.StartCoroutine(s.Yielding(null, 1));
            Native.RunFrame();
            s.log = "";
            s.StartCoroutine(s.WaitFor(target, "late"));
            Assert.AreEqual("late waits@2:;late resumed@2:;", s.log);
        }

        [Test]
        public void StopCoroutineByNameStopsOnlyDelayedWaitsOfThatMethod()
        {
            Stepper s = NewStepper();
            Coroutine longOne = s.StartCoroutine(s.Yielding(null, 3));
            s.waitTarget = longOne;
            s.StartCoroutine("Loop");
            s.StartCoroutine("Waiter");
            s.StopCoroutine("Waiter"); // waits on a coroutine: not stopped by name
            s.StopCoroutine("Loop");
            s.log = "";
            for (int i = 0; i < 3; i++)
                Native.RunFrame();
            Assert.AreEqual("resume@2:afterUpdate;resume@3:afterUpdate;resume@4:afterUpdate;waiter resumed@4:afterUpdate;", s.log);
        }

        [Test]
        public void StopAllCoroutinesAlsoDetachesWaiters()
        {
            Stepper s = NewStepper();
            Coroutine longOne = s.StartCoroutine(s.Yielding(null, 3));
            s.waitTarget = longOne;
            s.StartCoroutine("Loop");
            s.StartCoroutine("Waiter");
            Assert.AreEqual(3, Native.CoroutineCount(s));
            s.StopAllCoroutines();
            Assert.AreEqual(0, Native.CoroutineCount(s));
            s.log = "";
            for (int i = 0; i < 4; i++)
                Native.RunFrame();
            Assert.AreEqual("", s.log, "nothing resumes");
        }

        [Test]
        public void ExceptionInAStepIsLoggedAndEndsTheCoroutine()
        {
            Stepper s = NewStepper();
            s.StartCoroutine(s.Throws());
            Native.StartLogCapture();
            Native.RunFrame();
            Assert.Contains("broken step", Native.TakeLog());
            Assert.AreEqual(0, Native.CoroutineCount(s));
        }

        [Test]
        public void DeactivatingOrDestroyingTheBehaviourStopsItsCoroutines()
        {
            Stepper s = NewStepper();
            s.StartCoroutine("Loop");
            Native.SetGameObjectActive(s, false);
            Native.SetGameObjectActive(s, true);
            Native.RunFrame();
            Assert.AreEqual("", s.log, "deactivation stopped it");

            // A coroutine no managed object holds (Start's) is freed with its behaviour.
            CoroutineStart d = Native.AddScriptToNewGameObject<CoroutineStart>();
            Native.RunFrame();
            int live = Native.LiveCoroutineCount();
            Native.DestroyImmediate(d);
            Assert.AreEqual(live - 1, Native.LiveCoroutineCount());
            Native.RunFrame();
            Assert.AreEqual("start;", d.log, "never resumed");
        }

        [Test]
        public void StartOnInactiveGameObjectIsRefused()
        {
            Stepper s = NewStepper();
            Native.SetGameObjectActive(s, false);
            Native.StartLogCapture();
            Assert.IsNull(s.StartCoroutine("Loop"));
            Assert.IsNull(s.StartCoroutine(s.Loop()));
            Assert.IsNull(s.StartCoroutine("Missing"));
            string logged = Native.TakeLog();
            Assert.Contains("Coroutine 'Loop' couldn't be started because the the game object 'Stepper' is inactive!", logged);
            Assert.Contains("Coroutine couldn't be started because the the game object 'Stepper' is inactive!", logged);
            Native.SetGameObjectActive(s, true);
            Native.StartLogCapture();
            Assert.IsNull(s.StartCoroutine("Missing"));
            Assert.Contains("Coroutine 'Missing' couldn't be started!", Native.TakeLog());
        }

        [Test]
        public void StartInCoroutineFormRunsAsACoroutine()
        {
            CoroutineStart c = Native.AddScriptToNewGameObject<CoroutineStart>();
            Native.RunFrame();
            Assert.AreEqual("start;", c.log);
            Native.RunFrame();
            Assert.AreEqual("start;resumed;", c.log);
        }
    }
}
