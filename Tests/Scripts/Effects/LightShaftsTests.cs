// The light shafts: the radial steps' growing radius and their clamp, the mask's size per resolution
// level, the composite pass per mode, a sun behind the camera (no colour, no NaN), the frame without
// a shader, and the switch-off where the device gives no depth texture.
using TalmarEngine;

namespace TalmarTests
{
    public class LightShaftsTests
    {
        static LightShaftsEffect NewShafts(EffectTestKit kit, out Camera camera)
        {
            GameObject eye = kit.Keep(new GameObject("Eye", typeof(Camera)));
            camera = eye.GetComponent<Camera>();
            camera.depthTextureMode = 0;
            LightShaftsEffect effect = kit.Keep(Native.AddScriptTo<LightShaftsEffect>(camera));
            // Passes: screen composite, radial blur, depth mask, skybox mask, additive composite.
            effect.shaftsShader = kit.SolidShader("Shafts", "_BlurRadius (\"r\", Vector) = (0,0,0,0) _SunPosition (\"s\", Vector) = (0,0,0,0) " +
                                                  "_ShaftColor (\"c\", Vector) = (0,0,0,0) _SkyboxWeight (\"w\", Float) = 0 " +
                                                  "_ColorBuffer (\"b\", 2D) = \"black\" { }",
                                                  EffectTestKit.Green, EffectTestKit.Red, EffectTestKit.Red, EffectTestKit.Red,
                                                  EffectTestKit.Blue);
            effect.borderShader = kit.SolidShader("ShaftsEdge", "", EffectTestKit.Red);
            return effect;
        }

        [Test]
        public void RadialStepsGrowWithTheirIndexAndTheirCountIsClamped()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            LightShaftsEffect effect = NewShafts(kit, out camera);
            RenderTexture source = kit.Target(480, 320, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(480, 320, new Color(0, 0, 0, 1));
            effect.radialBlurIterations = 1;
            int draws = GraphicsNative.DrawCallCount();
            effect.OnRenderImage(source, destination);
            int oneStep = GraphicsNative.DrawCallCount() - draws;
            // (iterations as set, as kept, the last radius set in 768ths at the default 2.5): step i
            // blurs with 2.5 (first) or 2.5 x (2i) x 6 and leaves 2.5 x (2i + 2) x 6 set.
            float[][] cases = { new[] { 2f, 2f, 60f }, new[] { 0f, 1f, 30f }, new[] { -5f, 1f, 30f }, new[] { 4f, 4f, 120f },
                                new[] { 9f, 4f, 120f } };
            foreach (float[] c in cases)
            {
                effect.radialBlurIterations = (int)c[0];
                draws = GraphicsNative.DrawCallCount();
                effect.OnRenderImage(source, destination);
                string name = "iterations " + c[0];
                Assert.AreEqual((int)c[1], effect.radialBlurIterations, name);
                Assert.AreEqual(oneStep + 2 * ((int)c[1] - 1), GraphicsNative.DrawCallCount() - draws, name + ": two blits a step");
                Vector4 radius = effect.shaftsMaterial.GetVector(EffectProps.BlurRadius);
                Assert.IsTrue(Mathf.Abs(radius.x - c[2] / 768.0f) < 1e-6f && radius.x == radius.y, name + ": radius " + radius);
            }
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(destination, 9, 9)), "composite mode 0: pass 0");
            effect.compositeMode = 3;
            effect.OnRenderImage(source, destination);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Blue, kit.PixelOf(destination, 9, 9)), "other modes: pass 4");
            Assert.IsTrue(Mathf.Abs(0.25f - effect.shaftsMaterial.GetFloat(EffectProps.SkyboxWeight)) < 1e-6f, "1 - skybox weight");
            Assert.AreEqual(CameraEffectBase.DepthFlag, camera.depthTextureMode & CameraEffectBase.DepthFlag);
            kit.Release();
        }

        [Test]
        public void TheMaskIsHalfQuarterOrFullSizeByResolutionLevel()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            LightShaftsEffect effect = NewShafts(kit, out camera);
            RenderTexture source = kit.Target(480, 320, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(480, 320, new Color(0, 0, 0, 1));
            int[][] cases = { new[] { 1, 240, 160 }, new[] { 0, 120, 80 }, new[] { 2, 480, 320 }, new[] { 7, 120, 80 }, new[] { -1, 120, 80 } };
            foreach (int[] c in cases)
            {
                effect.resolutionLevel = c[0];
                effect.OnRenderImage(source, destination);
                Texture mask = effect.shaftsMaterial.GetTexture(EffectProps.ColorBuffer);
                Assert.AreEqual(c[1], mask.width, "level " + c[0]);
                Assert.AreEqual(c[2], mask.height, "level " + c[0]);
            }
            kit.Release();
        }

        [Test]
        public void ASunBehindOrBesideTheCameraGivesNoColourAndNoNaN()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            LightShaftsEffect effect = NewShafts(kit, out camera);
            GameObject sun = kit.Keep(new GameObject("Sun"));
            effect.sunTransform = sun.transform;
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            // In front, behind, in the camera's own plane (no projection at all).
            Vector3[] places = { new Vector3(1, 2, 20), new Vector3(1, 2, -20), new Vector3(3, 0, 0), Vector3.zero };
            bool[] lit = { true, false, false, false };
            for (int i = 0; i < places.Length; i++)
            {
                sun.transform.position = places[i];
                effect.OnRenderImage(source, destination);
                Vector4 at = effect.shaftsMaterial.GetVector(EffectProps.SunPosition);
                Vector4 colour = effect.shaftsMaterial.GetVector(EffectProps.ShaftColor);
                string name = "sun at " + places[i] + ": " + at + ", colour " + colour;
                for (int k = 0; k < 4; k++)
                    Assert.IsFalse(float.IsNaN(at[k]) || float.IsInfinity(at[k]) || float.IsNaN(colour[k]), name);
                Assert.AreEqual(0.75f, at.w, name);
                if (lit[i])
                    Assert.IsTrue((colour - new Vector4(1.15f, 1.15f, 1.15f, 1.15f)).magnitude < 1e-4f, name);
                else
                    Assert.AreEqual(Vector4.zero, colour, name);
            }
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(destination, 9, 9)), "the passes still ran");

            // Without a sun transform the sun is the middle of the view, and it shines.
            effect.sunTransform = null;
            effect.OnRenderImage(source, destination);
            Assert.AreEqual(new Vector4(0.5f, 0.5f, 0f, 0.75f), effect.shaftsMaterial.GetVector(EffectProps.SunPosition));
            Assert.IsTrue((effect.shaftsMaterial.GetVector(EffectProps.ShaftColor) - new Vector4(1.15f, 1.15f, 1.15f, 1.15f)).magnitude < 1e-4f,
                          "the default sun draws shafts: " + effect.shaftsMaterial.GetVector(EffectProps.ShaftColor));
            kit.Release();
        }

        [Test]
        public void WithoutItsShaderOrADepthTextureTheEffectSwitchesOffAndTheFramePassesUnchanged()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            Camera camera;
            LightShaftsEffect effect = NewShafts(kit, out camera);
            Shader border = effect.borderShader;
            effect.borderShader = null;
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            Native.StartLogCapture();
            effect.OnRenderImage(source, destination);
            string log = Native.TakeLog();
            Assert.AreEqual(1, EffectTestKit.Lines(log), log);
            Assert.IsTrue(log.StartsWith(CameraEffectBase.MissingShaderPrefix), log);
            Assert.IsFalse(effect.enabled);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Grey, kit.PixelOf(destination, 9, 9)), "copied through");

            // A depth mask needs the depth texture; the skybox mask does not.
            effect.borderShader = border;
            bool depthBefore = GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, false);
            try
            {
                foreach (bool depth in new[] { true, false })
                {
                    effect.enabled = true;
                    effect.useDepthTexture = depth;
                    Native.StartLogCapture();
                    effect.StartEffect();
                    log = Native.TakeLog();
                    Assert.AreEqual(!depth, effect.enabled, "depth mask " + depth + ": " + log);
                    if (depth)
                        Assert.IsTrue(log.StartsWith(CameraEffectBase.DisablePrefix), log);
                }
            }
            finally
            {
                GraphicsNative.SetRenderTextureFormatSupported(CameraEffectBase.DepthFormat, depthBefore);
            }
            kit.Release();
        }
    }
}
