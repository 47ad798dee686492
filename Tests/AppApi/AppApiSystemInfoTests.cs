// SystemInfo, Profiler and Reproduction: the platform facts and the graphics capability record reach
// scripts; the absent profiler refuses changes; reproduction screenshots are refused.
using TalmarEngine;
using TalmarEngineInternal;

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

        static void SetCaps(params string[] fieldsAndValues)
        {
            AppApiNative.SetGraphicsCap("reset", "");
            for (int i = 0; i < fieldsAndValues.Length; i += 2)
                AppApiNative.SetGraphicsCap(fieldsAndValues[i], fieldsAndValues[i + 1]);
        }

        [Test]
        public void GraphicsFactsComeFromTheCapabilityRecord()
        {
            // No device in this process: the record's defaults.
            SetCaps();
            Assert.AreEqual("", SystemInfo.graphicsDeviceName);
            Assert.AreEqual(5, SystemInfo.graphicsShaderLevel);
            Assert.AreEqual(16, SystemInfo.graphicsMemorySize);
            Assert.IsFalse(SystemInfo.supportsVertexPrograms);

            SetCaps("rendererString", "llvmpipe (LLVM 15.0.6, 256 bits)", "vendorString", "Mesa",
                    "fixedVersionString", "OpenGL ES 2.0 Mesa 22.3.6", "vendorID", "4318", "deviceID", "7",
                    "shaderLevel", "30", "videoMemoryMB", "24.9", "hasVertexPrograms", "1");
            Assert.AreEqual("llvmpipe (LLVM 15.0.6, 256 bits)", SystemInfo.graphicsDeviceName);
            Assert.AreEqual("Mesa", SystemInfo.graphicsDeviceVendor);
            Assert.AreEqual("OpenGL ES 2.0 Mesa 22.3.6", SystemInfo.graphicsDeviceVersion);
            Assert.AreEqual(4318, SystemInfo.graphicsDeviceVendorID);
            Assert.AreEqual(7, SystemInfo.graphicsDeviceID);
            Assert.AreEqual(30, SystemInfo.graphicsShaderLevel);
            Assert.AreEqual(24, SystemInfo.graphicsMemorySize, "24.9 MB is truncated, not rounded");
            Assert.IsTrue(SystemInfo.supportsVertexPrograms);
            Assert.AreEqual(-1, SystemInfo.graphicsPixelFillrate);
            SetCaps();
        }

        [Test]
        public void RenderTextureAbilitiesNeedRenderTextures()
        {
            // render to texture, npot, fragment programs, depth format -> render textures, image effects, shadows
            object[][] cases = {
                new object[] { "0", "2", "1", "1", false, false, false },
                new object[] { "1", "0", "1", "1", true, false, true },
                new object[] { "1", "1", "0", "1", true, true, false },
                new object[] { "1", "2", "1", "0", true, true, false },
                new object[] { "1", "2", "1", "1", true, true, true },
            };
            foreach (object[] c in cases)
            {
                SetCaps("hasRenderToTexture", (string)c[0], "npot", (string)c[1], "hasFragmentPrograms", (string)c[2],
                        "rt1", (string)c[3]);
                string what = string.Join(" ", c[0], c[1], c[2], c[3]);
                Assert.AreEqual(c[4], SystemInfo.supportsRenderTextures, "render textures " + what);
                Assert.AreEqual(c[5], SystemInfo.supportsImageEffects, "image effects " + what);
                Assert.AreEqual(c[6], SystemInfo.supportsShadows, "shadows " + what);
            }
            SetCaps("hasRenderToTexture", "1", "npot", "2", "hasFragmentPrograms", "1", "rt1", "1", "renderTextures", "0");
            Assert.IsFalse(SystemInfo.supportsRenderTextures, "render textures switched off");
            Assert.IsFalse(SystemInfo.supportsImageEffects, "image effects with render textures switched off");
            SetCaps();
        }

        [Test]
        public void RenderTextureFormatsAreReadInsideTheTableOnly()
        {
            SetCaps("hasRenderToTexture", "1", "rt0", "1", "rt4", "1");
            Assert.IsTrue(SystemInfo.SupportsRenderTextureFormat(0));
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(1));
            Assert.IsTrue(SystemInfo.SupportsRenderTextureFormat(4));
            Assert.IsTrue(SystemInfo.SupportsRenderTextureFormat(7), "the default format");
            foreach (int outside in new[] { -1, 8, 9, 64, int.MaxValue, int.MinValue })
                Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(outside), "format " + outside);
            SetCaps("hasRenderToTexture", "0", "rt0", "1");
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(0), "no render textures at all");
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(7));
            SetCaps("hasRenderToTexture", "1", "rt0", "1", "renderTextures", "0");
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(0), "render textures switched off");
            SetCaps();
        }

        [Test]
        public void ReproductionScreenshotsAreRefused()
        {
            TalmarException e = Assert.Throws<TalmarException>(() => Reproduction.CaptureScreenshot());
            Assert.AreEqual("This method only works with internal development builds.", e.Message);
        }
    }
}
