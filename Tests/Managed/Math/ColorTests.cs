// Color and Color32: exact named colours, tolerant equality through Vector4, and the truncating
// byte conversions and interpolation.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class ColorTests
    {
        private static void Channels(int r, int g, int b, int a, Color32 c, string what)
        {
            Assert.AreEqual(r, (int)c.r, what + ".r");
            Assert.AreEqual(g, (int)c.g, what + ".g");
            Assert.AreEqual(b, (int)c.b, what + ".b");
            Assert.AreEqual(a, (int)c.a, what + ".a");
        }

        [Test]
        public void NamedColoursAndConstructors()
        {
            Assert.AreEqual(1f, new Color(1, 0, 0).a, "three-channel constructor is opaque");
            Assert.AreEqual(0f, Color.clear.a, "clear");
            Assert.AreEqual(0x3F6BEBEC, MathAssert.Bits(Color.yellow.g), "yellow green is 235/255");
            Assert.AreEqual(0x3C808081, MathAssert.Bits(Color.yellow.b), "yellow blue is 4/255");
            Assert.IsTrue(Color.gray == Color.grey && Color.gray.Equals(new Color(0.5f, 0.5f, 0.5f, 1)), "gray and grey");
            MathAssert.Near(1f, Color.white.grayscale, 1e-6f, "grayscale of white");
            MathAssert.Exactly(0.299f, Color.red.grayscale, "grayscale ignores alpha");
        }

        [Test]
        public void EqualityIsToleranceThroughVector4AndEqualsIsExact()
        {
            Assert.IsTrue(Color.red == new Color(1, 0, 0, 1.000001f), "within tolerance");
            Assert.IsFalse(Color.red != new Color(1, 0, 0, 1.000001f), "!= within tolerance");
            Assert.IsFalse(Color.red.Equals(new Color(1, 0, 0, 1.000001f)), "exact Equals");
            Vector4 asVector = Color.red;
            Assert.IsFalse(Color.red.Equals(asVector), "a boxed Vector4 is another type");
            Assert.AreEqual(asVector.GetHashCode(), Color.red.GetHashCode(), "same hash as the Vector4");
            Color nan = new Color(float.NaN, 0, 0, 1);
            Color copy = nan;
            Assert.IsFalse(nan == copy || nan != copy, "NaN is neither == nor !=");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = Color.red[4]; });
            Assert.AreEqual(1f, Color.red[0], "index 0 is r");
        }

        [Test]
        public void ConversionToBytesClampsAndTruncates()
        {
            Channels(127, 255, 0, 255, new Color(0.5f, 1.2f, -0.3f, 1), "Color -> Color32");
            Channels(254, 0, 0, 255, new Color(0.99999994f, 0, 0, 1), "just below 1 is 254");
            Color back = new Color32(255, 128, 0, 255);
            Assert.IsTrue(back.Equals(new Color(1, 0.5019608f, 0, 1)), "Color32 -> Color: " + back.ToString("R"));
        }

        [Test]
        public void Color32LerpTruncatesEachChannel()
        {
            Color32 black = new Color32(0, 0, 0, 0), white = new Color32(255, 255, 255, 255);
            Channels(127, 127, 127, 127, Color32.Lerp(black, white, 0.5f), "halfway truncates 127.5");
            Channels(255, 255, 255, 255, Color32.Lerp(black, white, 2f), "t clamped");
            Channels(150, 100, 0, 255, Color32.Lerp(new Color32(200, 0, 0, 255), new Color32(100, 200, 0, 255), 0.5f), "downward channel");
            Assert.AreEqual("RGBA(1, 2, 3, 4)", new Color32(1, 2, 3, 4).ToString(), "Color32 text");
            Assert.AreEqual("RGBA(01, 02, 03, 04)", new Color32(1, 2, 3, 4).ToString("D2"), "Color32 formatted text");
        }

        [Test]
        public void ArithmeticAndLerpIncludeAlpha()
        {
            Color c = new Color(0.2f, 0.4f, 0.6f, 0.8f);
            Assert.IsTrue((c * 2f).Equals(new Color(0.4f, 0.8f, 1.2f, 1.6f)), "scale");
            Assert.IsTrue((c * Color.clear).Equals(Color.clear), "channel product");
            Assert.IsTrue(Color.Lerp(Color.clear, Color.white, 0.25f).Equals(new Color(0.25f, 0.25f, 0.25f, 0.25f)), "Lerp");
            Assert.IsTrue(Color.Lerp(Color.clear, Color.white, 3f).Equals(Color.white), "Lerp clamps");
            Assert.AreEqual("RGBA(0.200, 0.400, 0.600, 0.800)", c.ToString(), "Color text");
        }
    }
}
