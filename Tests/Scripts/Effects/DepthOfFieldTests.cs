// The depth of field: the focal maths, the work textures' sizes per resolution level, the
// foreground stage and when it is skipped, bokeh in either or both stages, a scene without a bokeh
// shader, the scene values it clamps and the switch-off without a depth texture.
using TalmarEngine;

namespace TalmarTests
{
    public class DepthOfFieldTests
    {
        static readonly Color White = new Color(1, 1, 1, 1);
        static readonly Color Yellow = new Color(1, 1, 0, 1);

        const string DofProperties = "_CurveParams (\"c\", Vector) = (0,0,0,0) _TexelSize (\"t\", Vector) = (0,0,0,0) " +
                                     "_BokehThreshold (\"b\", Vector) = (0,0,0,0) _Extrude (\"e\", Float) = 0 " +
                                     "_DefocusTex (\"d\", 2D) = \"black\" { } _ForegroundDefocusTex (\"f\", 2D) = \"black\" { } " +
                                     "_MediumTex (\"m\", 2D) = \"black\" { }";
        const string BlurProperties = "_BlurOffsets (\"o\", Vector) = (0,0,0,0) _LowTex (\"l\", 2D) = \"black\" { } " +
                                      "_MediumTex (\"m\", 2D) = \"black\" { } _SourceTex (\"s\", 2D) = \"black\" { }";

        // An effect on a camera at the origin looking along z, near 1, far 101. The main shader's
        // background result is green, its foreground result blue and its bokeh pass white; the
        // blur's mix of levels is yellow.
        static DepthOfFieldEffect NewEffect(EffectTestKit kit, out Camera camera)
        {
            GameObject eye = kit.Keep(new GameObject("Eye", typeof(Camera)));
            camera = eye.GetComponent<Camera>();
            camera.nearClipPlane = 1;
            camera.farClipPlane = 101;
            camera.depthTextureMode = 0;
            DepthOfFieldEffect effect = kit.Keep(Native.AddScriptTo<DepthOfFieldEffect>(camera));
            Color r = EffectTestKit.Red;
            effect.dofShader = kit.SolidShader("Dof", DofProperties, EffectTestKit.Green, r, r, r, EffectTestKit.Blue, r, r, r,
                                               White, r, r, r);
            effect.blurShader = kit.SolidShader("DofBlur", BlurProperties, r, r, r, Yellow, r);
            return effect;
        }

        [Test]
        public void TheFocalPointAndCurveFollowTheDistanceSmoothnessAndSize()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            DepthOfFieldEffect effect = NewEffect(kit, out camera);
            Assert.AreEqual(CameraEffectBase.DepthFlag, camera.depthTextureMode, "asks for depth when enabled");
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            Assert.IsTrue(Mathf.Abs(effect.FocalDistance01(21) - 0.2f) < 1e-4f, "20 of 100 past the near plane");
            effect.focalDistance = 21;
            effect.smoothness = -2;
            effect.focalSize = 10;
            effect.OnRenderImage(source, destination);
            Assert.AreEqual(0.0f, effect.smoothness, "a negative smoothness reads 0");
            effect.smoothness = 0.5f;
            effect.OnRenderImage(source, destination);
            Vector4 curve = effect.dofMaterial.GetVector(EffectProps.CurveParams);
            Assert.IsTrue((curve - new Vector4(10, 10, 0.05f, 0.2f)).magnitude < 1e-3f, "simple mode: " + curve);
            Assert.AreEqual(2.0f, effect.aspect);
            // The texel size is last set by the down-sampling into the 16 x 8 low texture.
            Assert.AreEqual(new Vector4(1.0f / 16, 1.0f / 8, 0, 0), effect.dofMaterial.GetVector(EffectProps.TexelSize));
            effect.simpleMode = false;
            effect.focalDistanceAdvanced = 51;
            effect.focalStartCurve = 3;
            effect.focalEndCurve = 4;
            effect.OnRenderImage(source, destination);
            curve = effect.dofMaterial.GetVector(EffectProps.CurveParams);
            Assert.IsTrue((curve - new Vector4(3, 4, 0.05f, 0.5f)).magnitude < 1e-3f, "advanced mode: " + curve);
            // A focus object wins over the distance; its depth is measured against the far plane.
            GameObject focus = kit.Keep(new GameObject("Focus"));
            focus.transform.position = new Vector3(0, 0, 50.5f);
            effect.focusTransform = focus.transform;
            effect.OnRenderImage(source, destination);
            Assert.IsTrue(Mathf.Abs(effect.focalPoint01 - 0.5f) < 1e-4f, "focus object: " + effect.focalPoint01);
            kit.Release();
        }

        [Test]
        public void TheResolutionLevelChoosesTheMediumAndLowSizes()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            DepthOfFieldEffect effect = NewEffect(kit, out camera);
            RenderTexture source = kit.Target(480, 320, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(480, 320, new Color(0, 0, 0, 1));
            // (level, medium width, low width); heights follow at 2/3.
            int[][] cases = { new[] { 4, 240, 120 }, new[] { 0, 480, 480 }, new[] { 1, 480, 480 }, new[] { 2, 480, 240 },
                              new[] { 3, 240, 240 } };
            foreach (int[] c in cases)
            {
                effect.resolutionLevel = c[0];
                effect.OnRenderImage(source, destination);
                Texture medium = effect.blurMaterial.GetTexture(EffectProps.MediumTex);
                Texture low = effect.blurMaterial.GetTexture(EffectProps.LowTex);
                string name = "level " + c[0];
                Assert.AreEqual(c[1], medium.width, name);
                Assert.AreEqual(c[1] * 2 / 3, medium.height, name);
                Assert.AreEqual(c[2], low.width, name);
                Assert.AreEqual(c[2] * 2 / 3, low.height, name);
                Assert.AreEqual(medium, effect.dofMaterial.GetTexture(EffectProps.MediumTex), name);
                Assert.IsNull(effect.mediumWorkTexture, name + ": given back");
            }
            kit.Release();
        }

        [Test]
        public void TheForegroundStageRunsOnlyAboveQualityOneWithTheFocusBeyondTheNearPlane()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            DepthOfFieldEffect effect = NewEffect(kit, out camera);
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            // (quality, focal distance, foreground stage ran).
            object[][] cases = { new object[] { 1, 10f, false }, new object[] { 2, 1f, false }, new object[] { 2, 0.5f, false },
                                 new object[] { 2, 1.01f, true }, new object[] { 3, 10f, true } };
            foreach (object[] c in cases)
            {
                effect.qualityLevel = (int)c[0];
                effect.focalDistance = (float)c[1];
                effect.OnRenderImage(source, destination);
                Color seen = kit.PixelOf(destination, 9, 9);
                string name = "quality " + c[0] + ", focal distance " + c[1] + ": " + seen;
                Assert.IsTrue(EffectTestKit.Near((bool)c[2] ? EffectTestKit.Blue : EffectTestKit.Green, seen), name);
            }
            kit.Release();
        }

        [Test]
        public void BokehIsDrawnInTheStagesItsTargetNamesAndItsMeshesGoWhenTheEffectIsOff()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            DepthOfFieldEffect effect = NewEffect(kit, out camera);
            effect.bokehShader = kit.SolidShader("Bokeh", "_SourceInfo (\"i\", 2D) = \"black\" { } _BokehSize (\"s\", Vector) = (0,0,0,0) " +
                                                 "_Intensity (\"n\", Float) = 0", White);
            effect.bokehEnabled = true;
            effect.focalDistance = 10;
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            // (target flags, bokeh added to the background's defocus image, to the final image).
            int[][] cases = { new[] { 1, 1, 0 }, new[] { 2, 0, 1 }, new[] { 3, 1, 1 }, new[] { 0, 0, 0 } };
            foreach (int[] c in cases)
            {
                effect.bokehTarget = c[0];
                // The foreground stage reuses the defocus image: the background's is read without it.
                effect.qualityLevel = 1;
                effect.OnRenderImage(source, destination);
                RenderTexture defocus = (RenderTexture)effect.dofMaterial.GetTexture(EffectProps.DefocusTex);
                Color back = kit.PixelOf(defocus, 3, 3);
                effect.qualityLevel = 2;
                effect.OnRenderImage(source, destination);
                Color front = kit.PixelOf(destination, 9, 9);
                string name = "target " + c[0] + ": " + back + ", " + front;
                Assert.IsTrue(EffectTestKit.Near(c[1] == 1 ? White : Yellow, back), name);
                Assert.IsTrue(EffectTestKit.Near(c[2] == 1 ? White : EffectTestKit.Blue, front), name);
            }
            Assert.IsTrue(effect.bokehEnabled);
            Assert.IsTrue(BokehQuadMeshCache.HasMeshes(), "drawn through the mesh cache");
            Vector4 size = effect.bokehMaterial.GetVector(EffectProps.BokehSize);
            float sc = 2.0f / 16 + 2.4f * 1.75f * 2.0f / 512;
            Assert.IsTrue((size - new Vector4(sc, sc * 2, 0.5f, 1.0f)).magnitude < 1e-4f, "sprite size " + size);
            effect.enabled = false;
            Assert.IsFalse(BokehQuadMeshCache.HasMeshes(), "released when switched off");
            kit.Release();
        }

        [Test]
        public void WithoutABokehShaderOnlyBokehIsOffAndWithoutDepthTheEffectIs()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            DepthOfFieldEffect effect = NewEffect(kit, out camera);
            effect.bokehEnabled = true;
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            Native.StartLogCapture();
            effect.OnRenderImage(source, destination);
            string log = Native.TakeLog();
            Assert.AreEqual("", log);
            Assert.IsFalse(effect.bokehSupported);
            Assert.IsFalse(effect.bokehEnabled, "cleared in the same frame");
            Assert.IsTrue(effect.enabled);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(destination, 9, 9)), "the blur stages ran");

            effect.bokehShader = kit.UnsupportedShader();
            effect.bokehEnabled = true;
            effect.OnRenderImage(source, destination);
            Assert.IsFalse(effect.bokehEnabled, "an unsupported bokeh shader");
            Assert.IsNull(effect.bokehMaterial);

            bool depthBefore = GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, false);
            try
            {
                Native.StartLogCapture();
                effect.StartEffect();
                log = Native.TakeLog();
            }
            finally
            {
                GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, depthBefore);
            }
            Assert.IsFalse(effect.enabled, "no depth texture");
            Assert.IsTrue(log.StartsWith(CameraEffectBase.DisablePrefix), log);

            // The stages write into the source: a fresh one shows what is copied.
            source = kit.Target(64, 32, EffectTestKit.Grey);
            effect.enabled = true;
            effect.dofShader = null;
            effect.OnRenderImage(source, destination);
            Assert.IsFalse(effect.enabled);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Grey, kit.PixelOf(destination, 9, 9)), "copied through");
            kit.Release();
        }
    }
}
