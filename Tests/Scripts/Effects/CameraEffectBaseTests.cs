// The camera-effect base: materials made from shaders (kept, replaced, refused), the device check,
// what every effect asks of its camera and its device when it is enabled and started, and the
// border strips and quads the effects draw with.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class CameraEffectBaseTests
    {
        [Test]
        public void ACheckedMaterialIsKeptForItsShaderAndReplacedAndDestroyedForAnother()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            CameraEffectBase effect = kit.NewEffect<CameraEffectBase>();
            Shader first = kit.SolidShader("First", "", EffectTestKit.Red);
            Shader second = kit.SolidShader("Second", "", EffectTestKit.Green);
            Native.StartLogCapture();
            Material made = effect.CreateCheckedMaterial(first, null);
            Assert.IsTrue(made != null && made.shader == first, "a material of the shader");
            Assert.AreEqual(HideFlags.DontSave, made.hideFlags);
            Assert.IsTrue(ReferenceEquals(made, effect.CreateCheckedMaterial(first, made)), "the same material again");
            Material replaced = effect.CreateCheckedMaterial(second, made);
            Assert.IsTrue(replaced != null && replaced.shader == second, "a new material for the other shader");
            Assert.IsTrue(made == null, "the replaced material is destroyed");
            Assert.IsTrue(effect.enabled);
            Assert.AreEqual("", Native.TakeLog());
            kit.Keep(replaced);
            kit.Release();
        }

        [Test]
        public void AMissingShaderLogsOneLineAndSwitchesTheEffectOffButCreateMaterialLeavesItOn()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            CameraEffectBase effect = kit.NewEffect<CameraEffectBase>();
            Native.StartLogCapture();
            Assert.IsNull(effect.CreateMaterial(null, null));
            Assert.IsTrue(effect.enabled, "CreateMaterial does not switch the effect off");
            Assert.IsNull(effect.CreateCheckedMaterial(null, null));
            Assert.IsFalse(effect.enabled);
            string log = Native.TakeLog();
            Assert.AreEqual(2, EffectTestKit.Lines(log), log);
            Assert.Contains(CameraEffectBase.MissingShaderPrefix + effect.ToString(), log);
            kit.Release();
        }

        [Test]
        public void AnUnsupportedShaderSwitchesTheEffectOffWithTheNoticeAndAnErrorNamingBoth()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            CameraEffectBase effect = kit.NewEffect<CameraEffectBase>();
            Shader desktop = kit.UnsupportedShader();
            Assert.IsFalse(desktop.isSupported);
            Native.StartLogCapture();
            Assert.IsNull(effect.CreateMaterial(desktop, null), "CreateMaterial gives none");
            Assert.IsTrue(effect.enabled);
            Assert.AreEqual("", Native.TakeLog(), "and logs nothing for an unsupported shader");
            Native.StartLogCapture();
            Assert.IsNull(effect.CreateCheckedMaterial(desktop, null));
            Assert.IsFalse(effect.enabled);
            string log = Native.TakeLog();
            Assert.Contains(CameraEffectBase.DisablePrefix + effect.ToString() + CameraEffectBase.DisableEnding, log);
            Assert.Contains(CameraEffectBase.ShaderPrefix + desktop.ToString() + CameraEffectBase.ShaderMiddle + effect.ToString() +
                            CameraEffectBase.UnsupportedShaderEnding, log);
            Assert.IsTrue(log.IndexOf(CameraEffectBase.DisablePrefix) < log.IndexOf(CameraEffectBase.ShaderPrefix), "the notice first");
            effect.enabled = true;
            Native.StartLogCapture();
            effect.ReportShader(desktop);
            Assert.IsFalse(effect.enabled, "ReportShader switches off for an unsupported shader");
            Assert.Contains(CameraEffectBase.ReportShaderEnding, Native.TakeLog());
            kit.Release();
        }

        // (non-power-of-two textures, depth format, needs depth) → passes.
        static readonly object[][] DeviceCases =
        {
            new object[] { 2, true, true, true },
            new object[] { 2, false, false, true },
            new object[] { 2, false, true, false },
            new object[] { 0, true, false, false },
        };

        [Test]
        public void TheDeviceCheckAsksForTheDepthFormatOnlyWhenDepthIsNeeded()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            CameraEffectBase effect = kit.NewEffect<CameraEffectBase>();
            int npotBefore = GraphicsNative.SetNonPowerOfTwo(2);
            bool depthBefore = GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, true);
            GraphicsNative.SetNonPowerOfTwo(npotBefore);
            try
            {
                foreach (object[] c in DeviceCases)
                {
                    GraphicsNative.SetNonPowerOfTwo((int)c[0]);
                    GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, (bool)c[1]);
                    effect.enabled = true;
                    Native.StartLogCapture();
                    bool passed = (bool)c[2] ? effect.CheckDeviceSupport(true) : effect.CheckDeviceSupport();
                    string log = Native.TakeLog();
                    string name = "npot " + c[0] + ", depth " + c[1] + ", needs depth " + c[2];
                    Assert.AreEqual((bool)c[3], passed, name);
                    Assert.AreEqual((bool)c[3], effect.enabled, name);
                    Assert.AreEqual((bool)c[3] ? 0 : 1, EffectTestKit.Lines(log), name + ": " + log);
                }
            }
            finally
            {
                GraphicsNative.SetNonPowerOfTwo(npotBefore);
                GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, depthBefore);
            }
            kit.Release();
        }

        static Func<Camera, CameraEffectBase> On<T>() where T : CameraEffectBase
        {
            return camera => Native.AddScriptTo<T>(camera);
        }

        // Every effect, enabled on a camera that asked for nothing, then started on a device without
        // the depth format: the depth texture it asks for when enabled, whether its start checks the
        // depth format (and so switches it off with the notice), and what the camera has been asked
        // for after the start.
        [Test]
        public void EachEffectAsksForTheDepthItReadsWhenEnabledAndChecksTheDepthFormatAtStartOnlyThen()
        {
            var rows = new[]
            {
                new { effect = On<AntialiasEffect>(), enabled = 0, depthChecked = false, started = 0 },
                new { effect = On<BloomFlareEffect>(), enabled = 0, depthChecked = false, started = 0 },
                new { effect = On<BlurCompositeEffect>(), enabled = 0, depthChecked = false, started = 0 },
                new { effect = On<OffsetBlurEffect>(), enabled = 0, depthChecked = false, started = 0 },
                new { effect = On<UnsharpContrastEffect>(), enabled = 0, depthChecked = false, started = 0 },
                new { effect = On<CurveColorGradingEffect>(), enabled = 0, depthChecked = true, started = 0 },
                new { effect = On<DepthCreaseEffect>(), enabled = CameraEffectBase.DepthFlag, depthChecked = true, started = CameraEffectBase.DepthFlag },
                new { effect = On<DepthOfFieldEffect>(), enabled = CameraEffectBase.DepthFlag, depthChecked = true, started = CameraEffectBase.DepthFlag },
                new { effect = On<DistanceFogEffect>(), enabled = CameraEffectBase.DepthFlag, depthChecked = true, started = CameraEffectBase.DepthFlag },
                new { effect = On<FocusBlurEffect>(), enabled = CameraEffectBase.DepthFlag, depthChecked = true, started = CameraEffectBase.DepthFlag },
                new { effect = On<EdgeDetectEffect>(), enabled = CameraEffectBase.DepthNormalsFlag, depthChecked = true, started = CameraEffectBase.DepthNormalsFlag },
                new { effect = On<LightShaftsEffect>(), enabled = 0, depthChecked = true, started = CameraEffectBase.DepthFlag },
            };
            EffectTestKit.SetUp();
            int npotBefore = GraphicsNative.SetNonPowerOfTwo(2);
            bool depthBefore = GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, false);
            try
            {
                foreach (var row in rows)
                {
                    var kit = new EffectTestKit();
                    Camera camera = kit.Keep(new GameObject("Eye", typeof(Camera))).GetComponent<Camera>();
                    camera.depthTextureMode = 0;
                    CameraEffectBase effect = kit.Keep(row.effect(camera));
                    string name = effect.GetType().Name;
                    Assert.AreEqual(row.enabled, camera.depthTextureMode, name + " enabled");
                    Native.StartLogCapture();
                    effect.StartEffect();
                    string log = Native.TakeLog();
                    Assert.AreEqual(row.depthChecked, log.Contains(CameraEffectBase.DisablePrefix), name + " started: " + log);
                    Assert.AreEqual(row.started, camera.depthTextureMode, name + " started");
                    kit.Release();
                }
            }
            finally
            {
                GraphicsNative.SetNonPowerOfTwo(npotBefore);
                GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, depthBefore);
            }
        }

        [Test]
        public void BorderStripsOnAFourByTwoTargetPaintEveryEdgePixelOncePerPass()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Material adding = kit.Keep(new Material(kit.AddingShader(3)));
            RenderTexture target = kit.Target(4, 2, new Color(0, 0, 0, 1));
            CameraEffectBase effect = kit.NewEffect<CameraEffectBase>();
            effect.DrawBorderStrips(target, adding);
            // Side strips are one column (0.25) wide, top and bottom one row (0.5) high: the corners
            // lie in two strips, the middle pixels of each row in one; three passes add 0.125 each.
            for (int y = 0; y < 2; y++)
                for (int x = 0; x < 4; x++)
                {
                    float expected = (x == 0 || x == 3 ? 0.75f : 0.375f);
                    Color seen = kit.PixelOf(target, x, y);
                    Assert.IsTrue(EffectTestKit.Near(new Color(expected, expected, expected), seen), x + ", " + y + ": " + seen);
                }
            kit.Release();
        }

        [Test]
        public void TheCameraPlaneAndTheRectQuadFillTheTargetOncePerPassWithTheSourceUpsideDown()
        {
            EffectTestKit.SetUp();
            Vector4 extent = EffectQuadDrawer.CameraPlaneExtent(60, 1.5f, 2);
            Assert.IsTrue(Mathf.Abs(extent.x + 1.732f) < 0.001f && Mathf.Abs(extent.y - 1.732f) < 0.001f, "x " + extent);
            Assert.IsTrue(Mathf.Abs(extent.z + 1.1547f) < 0.001f && Mathf.Abs(extent.w - 1.1547f) < 0.001f, "y " + extent);

            var kit = new EffectTestKit();
            GameObject eye = kit.Keep(new GameObject("Eye", typeof(Camera)));
            Camera camera = eye.GetComponent<Camera>();
            camera.fieldOfView = 60;
            camera.aspect = 1.5f;
            RenderTexture target = kit.Target(6, 4, new Color(0, 0, 0, 1));
            Texture2D source = kit.Keep(new Texture2D(1, 1));
            EffectQuadDrawer.DrawCameraPlane(2, source, target, kit.Keep(new Material(kit.AddingShader(3))), camera);
            foreach (int[] p in new[] { new[] { 0, 0 }, new[] { 5, 0 }, new[] { 0, 3 }, new[] { 5, 3 }, new[] { 3, 2 } })
            {
                Color seen = kit.PixelOf(target, p[0], p[1]);
                Assert.IsTrue(EffectTestKit.Near(new Color(0.375f, 0.375f, 0.375f), seen), "camera plane at " + p[0] + ", " + p[1] + ": " + seen);
            }

            // A source red below, green above comes out green below, red above.
            Texture2D halves = kit.Keep(new Texture2D(1, 2, 5, false));
            halves.filterMode = 0;
            halves.SetPixel(0, 0, EffectTestKit.Red);
            halves.SetPixel(0, 1, EffectTestKit.Green);
            halves.Apply();
            RenderTexture whole = kit.Target(4, 4, new Color(0, 0, 0, 1));
            EffectQuadDrawer.DrawRectQuad(0, 1, 0, 1, halves, whole, kit.Keep(new Material(kit.CopyShader())));
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(whole, 1, 0)), "bottom " + kit.PixelOf(whole, 1, 0));
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Red, kit.PixelOf(whole, 2, 3)), "top " + kit.PixelOf(whole, 2, 3));
            kit.Release();
        }
    }
}
