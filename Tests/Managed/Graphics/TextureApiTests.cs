// The texture script API against the engine: creation, pixel blocks at mip levels, the readable and
// read-permission checks (cube faces included), images in and out, atlases and refused calls.
using System;
using System.Security;
using TalmarEngine;

namespace TalmarTests
{
    public class TextureApiTests
    {
        const string ReadableMessage =
            "Texture '' is not readable, the texture memory can not be accessed from scripts. You can make the texture readable in the Texture Import Settings.";

        static Color[] Filled(int count, Color color)
        {
            Color[] colors = new Color[count];
            for (int i = 0; i < count; i++)
                colors[i] = color;
            return colors;
        }

        [Test]
        public void NewTexturesHaveTheirSizeFormatAndMipMaps()
        {
            GraphicsNative.SetUp();
            Texture2D texture = new Texture2D(64, 32);
            Assert.AreEqual(64, texture.width);
            Assert.AreEqual(32, texture.height);
            Assert.AreEqual(5, texture.format, "ARGB32");
            Assert.AreEqual(7, texture.mipmapCount, "64 x 32 down to 1 x 1");
            Assert.AreEqual(new Vector2(1.0F / 64, 1.0F / 32), texture.texelSize);

            Texture2D plain = new Texture2D(8, 8, 3, false);
            Assert.AreEqual(3, plain.format);
            Assert.AreEqual(1, plain.mipmapCount);
        }

        [Test]
        public void SetPixelsAtAMipLevelWritesThatLevelsWholeBlock()
        {
            GraphicsNative.SetUp();
            Texture2D texture = new Texture2D(4, 64);
            Color red = new Color(1, 0, 0, 1);
            texture.SetPixels(Filled(8, red), 3);
            Color[] level = texture.GetPixels(3);
            Assert.AreEqual(8, level.Length, "level 3 of 4 x 64 is 1 x 8");
            foreach (Color c in level)
                Assert.AreEqual(red, c);
            Assert.AreEqual(new Color(0, 0, 0, 0), texture.GetPixels(2)[0], "level 2 stays as it was");
        }

        [Test]
        public void BlocksWhosePixelCountOverflowsGiveNull()
        {
            GraphicsNative.SetUp();
            Texture2D texture = new Texture2D(4, 4);
            Assert.IsNull(texture.GetPixels(0, 0, 65536, 65537));
            Assert.IsNull(texture.GetPixels(0, 0, -1, 4), "a negative side");
            Assert.AreEqual(4, texture.GetPixels(0, 0, 2, 2).Length);
        }

        [Test]
        public void UnreadableAndProtectedTexturesRefuseEveryRead()
        {
            GraphicsNative.SetUp();
            Texture2D texture = new Texture2D(4, 4);
            Cubemap cube = new Cubemap(4, 5, false);
            Action[] reads = {
                () => texture.GetPixel(0, 0), () => texture.GetPixelBilinear(0.5F, 0.5F), () => texture.GetPixels(),
                () => texture.GetPixels32(), () => texture.EncodeToPNG(), () => cube.GetPixel(0, 1, 1),
                () => cube.GetPixels(2),
            };
            GraphicsNative.SetReadFlags(texture, false, true);
            GraphicsNative.SetReadFlags(cube, false, true);
            foreach (Action read in reads)
                Assert.AreEqual(ReadableMessage, Assert.Throws<TalmarException>(read).Message);
            Action[] writes = {
                () => texture.SetPixel(0, 0, Color.red), () => texture.Apply(),
                () => cube.SetPixel(0, 1, 1, Color.red), () => cube.SetPixels(Filled(16, Color.red), 0),
                () => cube.Apply(),
            };
            foreach (Action write in writes)
                Assert.AreEqual(ReadableMessage, Assert.Throws<TalmarException>(write).Message);

            // Readable, but downloaded without permission: reads are refused, writes are not.
            GraphicsNative.SetReadFlags(texture, true, false);
            GraphicsNative.SetReadFlags(cube, true, false);
            foreach (Action read in reads)
                Assert.AreEqual("No read access to the texture data: ", Assert.Throws<SecurityException>(read).Message);
            texture.SetPixel(0, 0, Color.red);
            cube.SetPixel(0, 1, 1, Color.red);
            cube.SetPixels(Filled(16, Color.red), 0);
        }

        [Test]
        public void CubemapsOfABadSizeRaiseAndLeaveNoObject()
        {
            GraphicsNative.SetUp();
            int before = GraphicsNative.LiveObjectCount(GraphicsNative.CubemapClassID);
            TalmarException raised = Assert.Throws<TalmarException>(() => new Cubemap(100, 5, false));
            Assert.AreEqual("Failed to create texture because of invalid parameters.", raised.Message);
            Assert.AreEqual(before, GraphicsNative.LiveObjectCount(GraphicsNative.CubemapClassID));
            Assert.Throws<TalmarException>(() => new Texture2D(20000, 4));

            Cubemap cube = new Cubemap(64, 5, true);
            Assert.AreEqual(before + 1, GraphicsNative.LiveObjectCount(GraphicsNative.CubemapClassID));
            Assert.AreEqual(1, cube.GetPixels(3, 40).Length, "a mip level past the last is 1 x 1");
            Assert.AreEqual(64 * 64, cube.GetPixels(3).Length);
            cube.SetPixels(Filled(16 * 16, Color.green), 1, 2);
            Assert.AreEqual(Color.green, cube.GetPixels(1, 2)[255]);
        }

        [Test]
        public void SizeSettersRaiseAndChangeNothing()
        {
            GraphicsNative.SetUp();
            Texture2D texture = new Texture2D(16, 8);
            Assert.Throws<Exception>(() => texture.width = 32);
            Assert.Throws<Exception>(() => texture.height = 32);
            Assert.AreEqual(16, texture.width);
            Assert.AreEqual(8, texture.height);
        }

        [Test]
        public void PngBytesLoadBackIntoAnotherTexture()
        {
            GraphicsNative.SetUp();
            Texture2D source = new Texture2D(3, 2, 5, false);
            Color32[] pixels = new Color32[6];
            for (int i = 0; i < 6; i++)
                pixels[i] = new Color32((byte)(i * 40), (byte)(255 - i * 40), 7, (byte)(100 + i));
            source.SetPixels32(pixels);
            byte[] png = source.EncodeToPNG();
            Assert.IsTrue(png != null && png.Length > 8, "PNG bytes");

            Texture2D copy = new Texture2D(1, 1);
            Assert.IsTrue(copy.LoadImage(png));
            Assert.AreEqual(3, copy.width);
            Assert.AreEqual(2, copy.height);
            Color32[] back = copy.GetPixels32();
            for (int i = 0; i < 6; i++)
                Assert.AreEqual(pixels[i], back[i], "pixel " + i);
            Assert.IsFalse(copy.LoadImage(new byte[] { 1, 2, 3 }), "no image");
        }

        [Test]
        public void ShortPixelArraysAreRefusedWithoutReadingPastTheirEnd()
        {
            GraphicsNative.SetUp();
            Texture2D texture = new Texture2D(4, 4, 5, false);
            texture.SetPixels32(new Color32[16]);
            Native.StartLogCapture();
            texture.SetPixels32(new Color32[] { new Color32(255, 255, 255, 255) });
            Assert.Contains("needs 16", Native.TakeLog());
            Assert.AreEqual(new Color32(0, 0, 0, 0), texture.GetPixels32()[0], "nothing written");
        }

        [Test]
        public void PackedTexturesLandInTheirRectanglesWithinTheDefaultLimit()
        {
            GraphicsNative.SetUp();
            Texture2D red = new Texture2D(4, 4, 5, false);
            red.SetPixels(Filled(16, Color.red));
            Texture2D blue = new Texture2D(8, 2, 5, false);
            blue.SetPixels(Filled(16, Color.blue));
            Texture2D atlas = new Texture2D(1, 1);
            Rect[] rects = atlas.PackTextures(new Texture2D[] { red, null, blue, red }, 1);
            Assert.AreEqual(4, rects.Length);
            Assert.AreEqual(new Rect(0, 0, 0, 0), rects[1], "a null input");
            Assert.AreEqual(rects[0], rects[3], "a texture given twice shares its rectangle");
            Assert.IsTrue(atlas.width <= 2048 && atlas.height <= 2048);
            Rect r = rects[0], b = rects[2];
            Assert.AreEqual(Color.red, atlas.GetPixel((int)(r.x * atlas.width) + 3, (int)(r.y * atlas.height) + 3));
            Assert.AreEqual(Color.blue, atlas.GetPixel((int)(b.x * atlas.width) + 7, (int)(b.y * atlas.height) + 1));
            Assert.AreEqual(4.0F, r.width * atlas.width);

            // Two 1500-pixel textures fit 4096 but not the two-argument form's 2048.
            Texture2D big = new Texture2D(1500, 1500, 5, false);
            Texture2D big2 = new Texture2D(1500, 1500, 5, false);
            Native.StartLogCapture();
            Assert.IsNull(atlas.PackTextures(new Texture2D[] { big, big2 }, 0));
            Native.TakeLog();
            Assert.AreEqual(2, atlas.PackTextures(new Texture2D[] { big, big2 }, 0, 4096).Length);
        }

        [Test]
        public void UnreadableAtlasInputsAreLoggedAndLeftOut()
        {
            GraphicsNative.SetUp();
            Texture2D locked = new Texture2D(4, 4);
            GraphicsNative.SetReadFlags(locked, false, true);
            Texture2D atlas = new Texture2D(1, 1);
            Native.StartLogCapture();
            Rect[] rects = atlas.PackTextures(new Texture2D[] { locked }, 0);
            Assert.Contains("Texture atlas needs textures to have Readable flag set!", Native.TakeLog());
            Assert.AreEqual(new Rect(0, 0, 0, 0), rects[0]);
        }

        [Test]
        public void CallsOnADestroyedTextureRaiseNullReference()
        {
            GraphicsNative.SetUp();
            Texture2D texture = new Texture2D(4, 4);
            Native.DestroyImmediate(texture);
            NullReferenceException raised = Assert.Throws<NullReferenceException>(() => texture.GetPixel(0, 0));
            Assert.Throws<NullReferenceException>(() => { int w = texture.width; });
            Assert.Throws<NullReferenceException>(() => texture.Apply());
            Assert.Throws<NullReferenceException>(() => texture.PackTextures(new Texture2D[] { new Texture2D(2, 2) }, 0));
        }
    }
}
