// The render-texture script API against the engine: depth bits, power-of-two sizes, temporaries from
// the pool, the active target and its release.
using TalmarEngine;

namespace TalmarTests
{
    public class RenderTextureApiTests
    {
        [Test]
        public void DepthBitsReadBackAsTheFormatsBits()
        {
            GraphicsNative.SetUp();
            RenderTexture texture = new RenderTexture(32, 32, 0);
            int[,] cases = { { 0, 0 }, { 8, 16 }, { 16, 16 }, { 17, 24 }, { 32, 24 }, { -4, 0 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                texture.depth = cases[i, 0];
                Assert.AreEqual(cases[i, 1], texture.depth, "depth " + cases[i, 0]);
            }
        }

        [Test]
        public void PowerOfTwoCountsZeroAsOne()
        {
            GraphicsNative.SetUp();
            int[,] cases = { { 0, 256, 1 }, { 256, 128, 1 }, { 3, 256, 0 }, { 256, 100, 0 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                RenderTexture texture = new RenderTexture(cases[i, 0], cases[i, 1], 0);
                Assert.AreEqual(cases[i, 2] == 1, texture.isPowerOfTwo, cases[i, 0] + " x " + cases[i, 1]);
                texture.isPowerOfTwo = false;
                Assert.AreEqual(cases[i, 2] == 1, texture.isPowerOfTwo, "the setter does nothing");
            }
        }

        [Test]
        public void TemporariesAskForNoDepthAndTheDefaultFormat()
        {
            GraphicsNative.SetUp();
            RenderTexture temporary = RenderTexture.GetTemporary(256, 256);
            Assert.IsTrue(temporary != null, "a temporary");
            Assert.AreEqual(256, temporary.width);
            Assert.AreEqual(0, temporary.depth);
            Assert.AreEqual(new RenderTexture(4, 4, 0).format, temporary.format, "format 7 is the device's default");
            RenderTexture.ReleaseTemporary(temporary);
            Assert.IsTrue(RenderTexture.GetTemporary(256, 256) == temporary, "given back to the pool and lent again");
            Assert.AreEqual(24, RenderTexture.GetTemporary(64, 64, 24).depth);
        }

        [Test]
        public void ReleasingTheActiveTargetLogsAndSelectsTheScreen()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            RenderTexture texture = new RenderTexture(16, 16, 16);
            RenderTexture.active = texture;
            Assert.IsTrue(RenderTexture.active == texture, "active");
            Assert.IsTrue(texture.IsCreated(), "activation creates the surfaces");
            Native.StartLogCapture();
            texture.Release();
            Assert.Contains("Releasing render texture that is set to be RenderTexture.active!", Native.TakeLog());
            Assert.IsNull(RenderTexture.active);
            Assert.IsFalse(texture.IsCreated());
            Assert.AreEqual(new Vector2(0, 0), texture.GetTexelOffset());
        }

        [Test]
        public void ACreatedTextureKeepsItsDescription()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            RenderTexture texture = new RenderTexture(16, 16, 0);
            Assert.IsTrue(texture.Create(), "created");
            Native.StartLogCapture();
            texture.width = 32;
            Assert.IsTrue(Native.TakeLog().Length > 0, "the refusal is logged");
            Assert.AreEqual(16, texture.width);
            texture.Release();
            texture.width = 32;
            Assert.AreEqual(32, texture.width);
        }
    }
}
