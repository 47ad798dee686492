// Time: the range rules of the time-manager settings as scripts see them.
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiTimeTests
    {
        [Test]
        public void TimeScaleOfHundredIsRefusedButZeroAndNegativeAreStored()
        {
            Time.timeScale = 2.0f;
            AppApiNative.StartLogCapture();
            Time.timeScale = 100.0f;
            Assert.Contains("Time.timeScale is out of range. Needs to be between 0.01 and 100.", AppApiNative.TakeLog());
            Assert.AreEqual(2.0f, Time.timeScale, "old scale kept");
            Time.timeScale = 0.0f;
            Assert.AreEqual(0.0f, Time.timeScale);
            Time.timeScale = -1.0f;
            Assert.AreEqual(-1.0f, Time.timeScale);
            Time.timeScale = 1.0f;
        }

        [Test]
        public void FixedAndMaximumDeltaTimeAreClamped()
        {
            float[][] cases = { new[] { 0.0f, 0.0001f }, new[] { 20.0f, 10.0f }, new[] { 0.05f, 0.05f } };
            foreach (float[] c in cases)
            {
                Time.fixedDeltaTime = c[0];
                Assert.AreEqual(c[1], Time.fixedDeltaTime, "fixedDeltaTime = " + c[0]);
            }
            Time.maximumDeltaTime = 0.01f;
            Assert.AreEqual(0.05f, Time.maximumDeltaTime, "never below the fixed step");
            Time.maximumDeltaTime = 0.5f;
            Assert.AreEqual(0.5f, Time.maximumDeltaTime);
            Time.fixedDeltaTime = 0.02f;
        }

        [Test]
        public void CaptureFramerateAndClocksRead()
        {
            Time.captureFramerate = 25;
            Assert.AreEqual(25, Time.captureFramerate);
            Time.captureFramerate = 0;
            float a = Time.realtimeSinceStartup;
            float b = Time.realtimeSinceStartup;
            Assert.IsTrue(a >= 0.0f && b >= a, "real time runs forward");
        }
    }
}
