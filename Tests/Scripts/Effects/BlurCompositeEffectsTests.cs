// The blur-and-composite effects: their temporaries' sizes (halves and quarters truncated), blur
// offsets, the crease effect without blur, and the composite that always blurs twice.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class BlurCompositeEffectsTests
    {
        const int RenderTextureClass = 84;

        static int Live()
        {
            return GraphicsNative.LiveObjectCount(RenderTextureClass);
        }

        // How many textures the pool had to make to hand out `count` of the size.
        static int NewFor(int width, int height, int count, List<RenderTexture> taken)
        {
            int before = Live();
            for (int i = 0; i < count; i++)
                taken.Add(RenderTexture.GetTemporary(width, height, 0));
            return Live() - before;
        }

        static void GiveBack(List<RenderTexture> taken)
        {
            foreach (RenderTexture t in taken)
                RenderTexture.ReleaseTemporary(t);
            taken.Clear();
        }

        [Test]
        public void UnsharpContrastWorksAtTruncatedHalvesAndQuartersWithOffsetsInTextureUnits()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            UnsharpContrastEffect effect = kit.NewEffect<UnsharpContrastEffect>();
            effect.separableBlurShader = kit.SolidShader("UnsharpBlur", "_BlurOffsets (\"b\", Vector) = (0,0,0,0)", EffectTestKit.Red);
            effect.contrastCompositeShader = kit.SolidShader("UnsharpMix", "_Intensity (\"i\", Float) = 0 _Threshold (\"t\", Float) = 0 _BlurredTex (\"b\", 2D) = \"white\" { }",
                                                             EffectTestKit.Green);
            RenderTexture source = kit.Target(481, 321, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(481, 321, new Color(0, 0, 0, 1));
            int before = Live();
            effect.OnRenderImage(source, destination);
            Assert.IsTrue(Live() - before <= 3, "at most three temporaries made");
            // They went back to the pool: a 240 x 160 one and two 120 x 80 ones come out again.
            var taken = new List<RenderTexture>();
            Assert.AreEqual(0, NewFor(240, 160, 1, taken), "a 240 x 160 one");
            Assert.AreEqual(0, NewFor(120, 80, 2, taken), "two 120 x 80 ones");
            GiveBack(taken);
            Texture blurred = effect.contrastCompositeMaterial.GetTexture(EffectProps.BlurredTex);
            Assert.AreEqual(120, blurred.width);
            Assert.AreEqual(80, blurred.height);
            // The vertical step is 1/80, the horizontal 1/120; the horizontal one is set last.
            Assert.AreEqual(new Vector4(1.0f / 120, 0, 0, 0), effect.separableBlurMaterial.GetVector(EffectProps.BlurOffsets));
            Assert.AreEqual(0.5f, effect.contrastCompositeMaterial.GetFloat(EffectProps.Intensity));
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(destination, 100, 100)));
            kit.Release();
        }

        [Test]
        public void TheCreaseEffectWithoutBlurCompositesTheUnblurredHalfSizeDepth()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            GameObject eye = kit.Keep(new GameObject("Eye", typeof(Camera)));
            Camera camera = eye.GetComponent<Camera>();
            camera.depthTextureMode = 0;
            DepthCreaseEffect effect = kit.Keep(Native.AddScriptTo<DepthCreaseEffect>(camera));
            Assert.AreEqual(CameraEffectBase.DepthFlag, camera.depthTextureMode, "asks for depth when enabled");
            effect.blurShader = kit.SolidShader("CreaseBlur", "_BlurOffsets (\"b\", Vector) = (0,0,0,0)", EffectTestKit.Red);
            effect.depthFetchShader = kit.SolidShader("CreaseDepth", "", EffectTestKit.Blue);
            effect.creaseShader = kit.Keep(new Material(
                "Shader \"Tests/CreaseShow\" { Properties { _MainTex (\"s\", 2D) = \"white\" { } _DepthTex (\"d\", 2D) = \"white\" { } " +
                "_BlurredDepthTex (\"b\", 2D) = \"white\" { } _Intensity (\"i\", Float) = 0 } SubShader { Pass { ZTest Always Cull Off " +
                "ZWrite Off SetTexture [_BlurredDepthTex] { combine texture } } } }")).shader;
            effect.blurIterations = 0;
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            effect.OnRenderImage(source, destination);
            Texture blurred = effect.creaseMaterial.GetTexture(EffectProps.BlurredDepthTex);
            Assert.AreEqual(32, blurred.width);
            Assert.AreEqual(16, blurred.height);
            Assert.AreEqual(64, effect.creaseMaterial.GetTexture(EffectProps.DepthTex).width);
            Assert.AreEqual(Vector4.zero, effect.blurMaterial.GetVector(EffectProps.BlurOffsets), "the blur never ran");
            Color seen = kit.PixelOf(destination, 10, 10);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Blue, seen), "the depth copy unblurred: " + seen);

            effect.blurIterations = 3;
            effect.OnRenderImage(source, destination);
            seen = kit.PixelOf(destination, 10, 10);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Red, seen), "blurred: " + seen);
            Assert.AreEqual(new Vector4(1.0f / 512 / 2, 0, 0, 0), effect.blurMaterial.GetVector(EffectProps.BlurOffsets));
            kit.Release();
        }

        [Test]
        public void TheBlurCompositeAlwaysBlursTwiceAndFinishesWithThePreparationsSecondPass()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            BlurCompositeEffect effect = kit.NewEffect<BlurCompositeEffect>();
            effect.blurShader = kit.SolidShader("CompositeBlur", "_BlurOffsets (\"b\", Vector) = (0,0,0,0)", EffectTestKit.Red);
            effect.compositeShader = kit.SolidShader("CompositeMix", "", EffectTestKit.Green);
            effect.prepareShader = kit.SolidShader("CompositePrepare", "_Weight (\"w\", Float) = 0", EffectTestKit.Grey, EffectTestKit.Blue);
            RenderTexture source = kit.Target(480, 320, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(480, 320, new Color(0, 0, 0, 1));
            foreach (float spread in new[] { 1.5f, 0f, -2f })
            {
                effect.blurSpread = spread;
                int draws = GraphicsNative.DrawCallCount();
                effect.OnRenderImage(source, destination);
                // Prepare, copy, two blur steps of two passes, composite, finish.
                Assert.AreEqual(8, GraphicsNative.DrawCallCount() - draws, "spread " + spread);
            }
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Blue, kit.PixelOf(destination, 7, 7)), "the finishing pass");
            Assert.AreEqual(0.2f, effect.prepareMaterial.GetFloat(EffectProps.Weight));
            kit.Release();
        }
    }
}
