// The focus blur: its clamps, the focus vector a focal point gives, and the passes its frame ends in.
using TalmarEngine;

namespace TalmarTests
{
    public class FocusBlurTests
    {
        [Test]
        public void SceneValuesAreClampedAndTheFocalPointGivesTheFocusVector()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            GameObject eye = kit.Keep(new GameObject("Eye", typeof(Camera)));
            Camera camera = eye.GetComponent<Camera>();
            camera.farClipPlane = 100;
            camera.depthTextureMode = 0;
            FocusBlurEffect effect = kit.Keep(Native.AddScriptTo<FocusBlurEffect>(camera));
            Assert.AreEqual(CameraEffectBase.DepthFlag, camera.depthTextureMode);
            effect.focusShader = kit.SolidShader("Focus", "_Focus (\"f\", Vector) = (0,0,0,0)", EffectTestKit.Red, EffectTestKit.Green,
                                                 EffectTestKit.Red, EffectTestKit.Red, EffectTestKit.Blue, EffectTestKit.Red,
                                                 EffectTestKit.Red, EffectTestKit.Red);
            effect.focalDistance = 40;
            RenderTexture source = kit.Target(64, 32, EffectTestKit.Grey);
            RenderTexture destination = kit.Target(64, 32, new Color(0, 0, 0, 1));
            // (downsample factor, background iterations) as set → as kept.
            int[][] clamps = { new[] { 0, -3, 1, 0 }, new[] { 9, 7, 4, 4 }, new[] { 3, 2, 3, 2 } };
            foreach (int[] c in clamps)
            {
                effect.downsampleFactor = c[0];
                effect.backgroundBlurIterations = c[1];
                effect.OnRenderImage(source, destination);
                Assert.AreEqual(c[2], effect.downsampleFactor, "downsample " + c[0]);
                Assert.AreEqual(c[3], effect.backgroundBlurIterations, "iterations " + c[1]);
            }
            Vector4 focus = effect.focusMaterial.GetVector(EffectProps.Focus);
            Assert.IsTrue((focus - new Vector4(0, 0.4f, 1, 0.66f)).magnitude < 0.001f, "focus " + focus);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Green, kit.PixelOf(destination, 5, 5)), "the composite pass");
            effect.visualizeFocus = true;
            effect.blurForeground = false;
            effect.OnRenderImage(source, destination);
            Assert.IsTrue(EffectTestKit.Near(EffectTestKit.Blue, kit.PixelOf(destination, 5, 5)), "the focus shown");
            kit.Release();
        }
    }
}
