// SystemInfo and Profiler: the platform facts reach scripts; the absent profiler refuses changes.
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiSystemInfoTests
    {
        [Test]
        public void DeviceFactsComeFromThePlatform()
        {
            Assert.AreEqual(90, SystemInfo.systemMemorySize);
            Assert.AreEqual("ARMv7", SystemInfo.processorType);
            Assert.IsTrue(SystemInfo.processorCount >= 1, "processors");
            Assert.IsTrue(SystemInfo.operatingSystem.IndexOf(' ') > 0, SystemInfo.operatingSystem);
            Assert.AreEqual(40, SystemInfo.deviceUniqueIdentifier.Length);
            Assert.AreEqual(-1, SystemInfo.graphicsPixelFillrate);
        }

        [Test]
        public void ProfilerIsAbsent()
        {
            Assert.IsFalse(Profiler.supported);
            AppApiNative.StartLogCapture();
            Profiler.enabled = true;
            Profiler.logFile = "x.log";
            Assert.AreEqual("1 0 Profiler is not supported in this build\n1 0 Profiler is not supported in this build\n", AppApiNative.TakeLog());
            Assert.IsFalse(Profiler.enabled);
            Assert.IsNull(Profiler.logFile);
        }
    }
}
