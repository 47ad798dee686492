// The bloom-and-flare effect (its temporaries, blur offsets and the clamp of its iterations) and the
// curve colour grading (ramps baked once, clamped, kept when a curve is missing, graded pixels).
using TalmarEngine;

namespace TalmarTests
{
    public class BloomAndGradingTests
    {
        const int RenderTextureClass = 84;

        static int LiveRenderTextures()
        {
            return GraphicsNative.LiveObjectCount(RenderTextureClass);
        }

        // Asks the pool for textures of one size: those it holds free come back without a new one.
        static int NewTexturesFor(int width, int height, int count, System.Collections.Generic.List<RenderTexture> taken)
        {
            int before = LiveRenderTextures();
            for (int i = 0; i < count; i++)
                taken.Add(RenderTexture.GetTemporary(width, height, 0));
            return LiveRenderTextures() - before;
        }

        BloomFlareEffect NewBloom(EffectTestKit kit)
        {
            BloomFlareEffect bloom = kit.NewEffect<BloomFlareEffect>();
            Shader copy = kit.CopyShader();
            bloom.flareColorShader = copy;
            bloom.vignetteShader = copy;
            bloom.addShader = copy;
            bloom.stretchShader = kit.SolidShader("Stretch", "", EffectTestKit.Red, EffectTestKit.Red, EffectTestKit.Red, EffectTestKit.Red);
            bloom.brightPassShader = copy;
            bloom.blurShader = kit.SolidShader("Blur", "_BlurOffsets (\"b\", Vector) = (0,0,0,0)", EffectTestKit.Green);
            bloom.compositeShader = kit.SolidShader("Composite", "", EffectTestKit.Blue, EffectTestKit.Red, EffectTestKit.Grey);
            return bloom;
        }

        [Test]
        public void BloomWorksAtHalfThenQuarterSizeAndRaisesItsIterationsToOne()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            BloomFlareEffect bloom = NewBloom(kit);
            RenderTexture source = kit.Target(480, 320, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(480, 320, new Color(0, 0, 0, 1));
            int before = LiveRenderTextures();
            Native.StartLogCapture();
            bloom.OnRenderImage(source, destination);
            Assert.AreEqual(4, LiveRenderTextures() - before, "four temporaries");
            // All four went back to the pool: one half-size and three quarter-size ones come out again.
            var taken = new System.Collections.Generic.List<RenderTexture>();
            Assert.AreEqual(0, NewTexturesFor(240, 160, 1, taken), "one half-size temporary");
            Assert.AreEqual(0, NewTexturesFor(120, 80, 3, taken), "three quarter-size temporaries");
            Assert.AreEqual(1, NewTexturesFor(120, 80, 1, taken), "and no fourth");
            foreach (RenderTexture t in taken)
                RenderTexture.ReleaseTemporary(t);
            // Two iterations of spread 1.5 blur by 3.0 units: vertically 3.0/512, then 3.0/1.5/512 across.
            Assert.AreEqual(new Vector4(3.0f / 1.5f / 512, 0, 0, 0), bloom.blurMaterial.GetVector(EffectProps.BlurOffsets));
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Blue, kit.PixelOf(destination, 5, 5)), "composite pass 0");

            bloom.bloomIterations = 0;
            bloom.compositePass = 1;
            bloom.OnRenderImage(source, destination);
            Assert.AreEqual(1, bloom.bloomIterations);
            Assert.AreEqual(new Vector4(1.5f / 1.5f / 512, 0, 0, 0), bloom.blurMaterial.GetVector(EffectProps.BlurOffsets));
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Red, kit.PixelOf(destination, 5, 5)), "composite pass 1");

            // Flares of every mode work in the same four temporaries.
            int pooled = LiveRenderTextures();
            bloom.flaresEnabled = true;
            foreach (int mode in new[] { 0, 1, 5 })
            {
                bloom.flareMode = mode;
                bloom.OnRenderImage(source, destination);
            }
            Assert.AreEqual(pooled, LiveRenderTextures(), "flares take no further temporaries");
            Assert.AreEqual("", Native.TakeLog());
            kit.Release();
        }

        static AnimationCurve Line(float from, float to)
        {
            return new AnimationCurve(new Keyframe(0, from, to - from, to - from), new Keyframe(1, to, to - from, to - from));
        }

        const string RampReader =
            "Shader \"Tests/ReadRed\" { Properties { _MainTex (\"Source\", 2D) = \"white\" { } _RgbRamp (\"r\", 2D) = \"white\" { } } " +
            "SubShader { Pass { ZTest Always Cull Off ZWrite Off SetTexture [_RgbRamp] { combine texture } } } }";

        [Test]
        public void RampsAreBakedClampedOnceAndKeptWhenACurveIsMissing()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            CurveColorGradingEffect grading = kit.NewEffect<CurveColorGradingEffect>();
            grading.redCurve = Line(1, 0);
            grading.greenCurve = Line(-1, 2);
            grading.blueCurve = Line(0.25f, 0.25f);
            grading.depthCurve = Line(0, 1);
            grading.depthRedCurve = Line(0, 1);
            grading.depthGreenCurve = Line(0, 1);
            grading.depthBlueCurve = Line(0, 1);
            Shader copy = kit.CopyShader();
            grading.gradingShader = copy;
            grading.depthGradingShader = copy;
            grading.selectiveShader = copy;
            RenderTexture source = kit.Target(4, 4, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(4, 4, new Color(0, 0, 0, 1));
            Native.StartLogCapture();
            grading.OnRenderImage(source, destination);
            grading.OnRenderImage(source, destination);
            Assert.AreEqual(1, grading.bakeCount, "baked in the first frame only");
            Assert.IsFalse(grading.texturesDirty);
            Texture2D rgb = grading.rgbRampTexture;
            Assert.AreEqual(256, rgb.width);
            Assert.AreEqual(4, rgb.height);
            Assert.AreEqual(1, grading.depthRampTexture.height);
            Assert.AreEqual(1, rgb.wrapMode);
            Assert.AreEqual(HideFlags.DontSave, rgb.hideFlags);
            Assert.IsTrue(Mathf.Abs(rgb.GetPixel(0, 0).r - 1) < 0.01f && rgb.GetPixel(255, 0).r < 0.01f, "red falls from 1 to 0");
            Assert.IsTrue(rgb.GetPixel(0, 1).g < 0.01f && Mathf.Abs(rgb.GetPixel(255, 1).g - 1) < 0.01f, "green clamped to 0..1");
            Assert.IsTrue(Mathf.Abs(rgb.GetPixel(128, 2).b - 0.25f) < 0.01f, "blue flat at 0.25");

            // The ramp reaches the shader: a pass that draws the ramp shows its first row's curve.
            grading.gradingShader = kit.Keep(new Material(RampReader)).shader;
            grading.OnRenderImage(source, destination);
            Color drawn = kit.PixelOf(destination, 0, 0);
            Assert.IsTrue(drawn.r > 0.5f, "the ramp is bound: " + drawn);

            grading.greenCurve = null;
            grading.RequestRebuild();
            grading.texturesDirty = true;
            grading.OnRenderImage(source, destination);
            Assert.IsFalse(grading.texturesDirty, "cleared although nothing was baked");
            Assert.AreEqual(1, grading.bakeCount, "a missing curve bakes nothing");
            Assert.IsTrue(rgb.GetPixel(255, 1).g > 0.99f, "the old ramp stays");
            string log = Native.TakeLog();
            Assert.AreEqual(1, EffectTestKit.Lines(log), "one line for the missing curve: " + log);
            Assert.Contains(CurveColorGradingEffect.MissingCurveNotice, log);
            kit.Release();
        }

        [Test]
        public void DepthGradingAsksForTheDepthTextureAndSelectiveGradingGoesThroughATemporary()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            GameObject eye = kit.Keep(new GameObject("Eye", typeof(Camera)));
            Camera camera = eye.GetComponent<Camera>();
            camera.depthTextureMode = 0;
            CurveColorGradingEffect grading = kit.Keep(Native.AddScriptTo<CurveColorGradingEffect>(camera));
            Assert.AreEqual(0, camera.depthTextureMode, "no depth without useDepth");
            grading.redCurve = grading.greenCurve = grading.blueCurve = Line(0, 1);
            grading.depthCurve = grading.depthRedCurve = grading.depthGreenCurve = grading.depthBlueCurve = Line(0, 1);
            grading.gradingShader = kit.SolidShader("Plain", "", EffectTestKit.Red);
            grading.depthGradingShader = kit.SolidShader("Deep", "", EffectTestKit.Green);
            grading.selectiveShader = kit.SolidShader("Pick", "_FromColor (\"f\", Color) = (0,0,0,0)", EffectTestKit.Blue);
            RenderTexture source = kit.Target(4, 4, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(4, 4, new Color(0, 0, 0, 1));
            // (useDepth, useSelective) → colour.
            grading.OnRenderImage(source, destination);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Red, kit.PixelOf(destination, 1, 1)), "plain grading");
            grading.useDepth = true;
            grading.OnRenderImage(source, destination);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(destination, 1, 1)), "depth grading");
            Assert.AreEqual(CameraEffectBase.DepthFlag, camera.depthTextureMode);
            grading.useSelective = true;
            grading.selectiveFromColor = EffectTestKit.Red;
            grading.OnRenderImage(source, destination);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Blue, kit.PixelOf(destination, 1, 1)), "selective last");
            Assert.AreEqual(EffectTestKit.Red, grading.selectiveMaterial.GetColor(EffectProps.FromColor));
            kit.Release();
        }
    }
}
