// The anti-aliasing, edge-detection and offset-blur effects and the frame without a material: each
// effect drawn once from a grey source into a target, its shaders painting a colour per pass, so the
// target's pixel tells which material and pass drew.
using TalmarEngine;

namespace TalmarTests
{
    public class OnePassEffectTests
    {
        static readonly Color[] PairColors =
        {
            new Color(1, 0, 0), new Color(0, 1, 0), new Color(0, 0, 1), new Color(1, 1, 0), new Color(0, 1, 1),
            new Color(1, 0, 1),
        };

        // mode, alternate pass, alternate second pass → the pair (1..6) and pass that drew last (2 when
        // every pass draws), pair 0 for a copy.
        static readonly int[][] AntialiasModes =
        {
            new[] { 0, 0, 0, 6, 2 }, new[] { -3, 0, 0, 6, 2 }, new[] { 1, 0, 0, 4, 2 }, new[] { 2, 0, 0, 5, 2 },
            new[] { 3, 0, 0, 3, 0 }, new[] { 3, 1, 0, 3, 1 }, new[] { 4, 0, 0, 1, 2 }, new[] { 5, 0, 0, 2, 1 },
            new[] { 5, 0, 1, 2, 2 }, new[] { 6, 0, 0, 0, 0 }, new[] { 7, 0, 0, 0, 0 },
        };

        static Color Shade(Color c, int pass)
        {
            float k = 1.0f - 0.25f * pass;
            return new Color(c.r * k, c.g * k, c.b * k, 1);
        }

        Shader PairShader(EffectTestKit kit, int pair)
        {
            Color c = PairColors[pair - 1];
            return kit.SolidShader("Pair" + pair, "_SampleOffset (\"o\", Float) = 0 _SampleRadius (\"r\", Float) = 0",
                                   Shade(c, 0), Shade(c, 1), Shade(c, 2));
        }

        [Test]
        public void EachAntialiasingModeDrawsWithItsPairAndPassAndModesAboveFiveCopy()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            AntialiasEffect effect = kit.NewEffect<AntialiasEffect>();
            effect.shader1 = PairShader(kit, 1);
            effect.shader2 = PairShader(kit, 2);
            effect.shader3 = PairShader(kit, 3);
            effect.shader4 = PairShader(kit, 4);
            effect.shader5 = PairShader(kit, 5);
            effect.shader6 = PairShader(kit, 6);
            RenderTexture source = kit.Target(8, 8, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(8, 8, new Color(0, 0, 0, 1));
            Native.StartLogCapture();
            foreach (int[] c in AntialiasModes)
            {
                effect.mode = c[0];
                effect.useAlternatePass = c[1] == 1;
                effect.useAlternateSecondPass = c[2] == 1;
                source.anisoLevel = 2;
                effect.OnRenderImage(source, destination);
                Color expected = c[3] == 0 ? EffectTestKit.Grey : Shade(PairColors[c[3] - 1], c[4]);
                Color seen = kit.PixelOf(destination, 4, 4);
                Assert.IsTrue(EffectTestKit.Near(expected, seen), "mode " + c[0] + ": " + seen + " for " + expected);
                if (c[0] == 1 || c[0] == 3 || c[0] == 5)
                    Assert.AreEqual(0, source.anisoLevel, "mode " + c[0] + " leaves the anisotropy at 0");
            }
            Assert.AreEqual(0.2f, effect.material3.GetFloat(EffectProps.SampleOffset));
            Assert.AreEqual(18.0f, effect.material3.GetFloat(EffectProps.SampleRadius));
            Assert.AreEqual("", Native.TakeLog());
            kit.Release();
        }

        [Test]
        public void EdgeDetectionDrawsWithPassZeroForModeZeroAndPassOneOtherwiseAndAsksForDepthAndNormals()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            GameObject eye = kit.Keep(new GameObject("Eye", typeof(Camera)));
            Camera camera = eye.GetComponent<Camera>();
            camera.depthTextureMode = 0;
            EdgeDetectEffect effect = kit.Keep(Native.AddScriptTo<EdgeDetectEffect>(camera));
            Assert.AreEqual(CameraEffectBase.DepthNormalsFlag, camera.depthTextureMode, "asked when enabled");
            effect.edgeShader = kit.SolidShader("Edges", "_Sensitivity (\"s\", Vector) = (0,0,0,0) _EdgeColor (\"c\", Vector) = (0,0,0,0)",
                                                EffectTestKit.Red, EffectTestKit.Blue);
            effect.depthSensitivity = 2;
            effect.normalSensitivity = 3;
            RenderTexture source = kit.Target(8, 8, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(8, 8, new Color(0, 0, 0, 1));
            foreach (int[] c in new[] { new[] { 0, 0 }, new[] { 2, 1 }, new[] { -1, 1 } })
            {
                effect.mode = c[0];
                effect.OnRenderImage(source, destination);
                Color seen = kit.PixelOf(destination, 3, 3);
                Assert.IsTrue(EffectTestKit.Near(c[1] == 0 ? EffectTestKit.Red : EffectTestKit.Blue, seen), "mode " + c[0] + ": " + seen);
            }
            Assert.AreEqual(0, source.filterMode, "the source is sampled by point");
            Assert.AreEqual(new Vector4(2, 3, 1, 3), effect.edgeMaterial.GetVector(EffectProps.Sensitivity));
            kit.Release();
        }

        [Test]
        public void TheOffsetBlurSendsItsOffsetsScaledByTheAspect()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            OffsetBlurEffect effect = kit.NewEffect<OffsetBlurEffect>();
            effect.blurShader = kit.SolidShader("Offsets", "_Intensity (\"o\", Vector) = (0,0,0,0)", EffectTestKit.Green);
            RenderTexture source = kit.Target(480, 320, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(480, 320, new Color(0, 0, 0, 1));
            effect.OnRenderImage(source, destination);
            Assert.AreEqual(new Vector4(0.01171875f, 0.0078125f, 0.01171875f, 0.0078125f),
                            effect.blurMaterial.GetVector(EffectProps.Intensity));
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(destination, 10, 10)));
            kit.Release();
        }

        [Test]
        public void AFrameWithoutItsMaterialCopiesTheImageAndSwitchesTheEffectOff()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            RenderTexture source = kit.Target(8, 8, EffectTestKit.Grey);
            foreach (CameraEffectBase effect in new CameraEffectBase[]
                     {
                         kit.NewEffect<OffsetBlurEffect>(),
                         kit.NewEffect<EdgeDetectEffect>(),
                         kit.NewEffect<AntialiasEffect>(),
                         kit.NewEffect<BloomFlareEffect>(),
                         kit.NewEffect<CurveColorGradingEffect>(),
                     })
            {
                RenderTexture destination = kit.Target(8, 8, new Color(0, 0, 0, 1));
                Native.StartLogCapture();
                effect.GetType().GetMethod("OnRenderImage").Invoke(effect, new object[] { source, destination });
                string log = Native.TakeLog();
                Assert.IsFalse(effect.enabled, effect.GetType().Name);
                Assert.Contains(CameraEffectBase.MissingShaderPrefix, log);
                Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Grey, kit.PixelOf(destination, 2, 2)),
                              effect.GetType().Name + " copies: " + kit.PixelOf(destination, 2, 2));
            }
            kit.Release();
        }
    }
}
