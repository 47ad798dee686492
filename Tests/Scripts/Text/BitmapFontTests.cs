// The bitmap font reader, its refusal of damaged definitions, and the font cache.
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public class BitmapFontTests
    {
        const string Sample =
            "info face=\"Big Sans\" size=-32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100\n" +
            "common lineHeight=40 base=30 scaleW=256 scaleH=256 pages=1 packed=0\n" +
            "page id=0 file=\"big.png\"\n" +
            "chars count=2\n" +
            "char id=65 x=0 y=0 width=16 height=16 xoffset=1 yoffset=3 xadvance=10 page=0 chnl=15\n" +
            "char id=86 x=16 y=32 width=8 height=16 xoffset=0 yoffset=0 xadvance=11 page=0 chnl=15\n" +
            "kernings count=2\n" +
            "kerning first=65 second=86 amount=-2\n" +
            "kerning first=86 second=90 amount=-1\n";

        static BitmapFont Read(string definition, string name = "Sample")
        {
            return new BitmapFont(Native.NewTextAsset(name, definition));
        }

        static void Near(float expected, float actual, string what) { TextFixture.Near(expected, actual, what); }

        [Test]
        public void GlyphMetricsUVsAndMeasuring()
        {
            BitmapFont font = Read(Sample);
            Assert.IsFalse(font.IsRefused, font.RefusalReason);
            Assert.AreEqual("Big", font.faceName, "a quoted face is cut at its first space");
            Assert.AreEqual(32, font.PixelSize, "size -32");
            Assert.AreEqual(40, font.LineHeight);
            Assert.AreEqual(30, font.Baseline);
            Assert.AreEqual(3, font.glyphs.Length, "one entry more than announced");

            FontGlyph a = font.GetGlyph('A');
            Near(0f, a.uvRect.x, "u");
            Near(0.9375f, a.uvRect.y, "v = 1 - (y + h) / H");
            Near(0.0625f, a.uvRect.width, "w / W");
            Near(0.0625f, a.uvRect.height, "h / H");
            Near(-3f, a.yOffset, "y offset is negated");
            Near(1f, a.xOffset, "x offset");
            FontGlyph v = font.GetGlyph('V');
            Near(1f - 48f / 256f, v.uvRect.y, "a glyph lower on the page");

            Near(19f, font.MeasureWidth("AV"), "10 + 11 - 2");
            Near(21f, font.MeasureWidth("VA"), "no pair for A after V");
            Near(10f, font.MeasureWidth("A?"), "a character without a glyph adds nothing");
            Near(11f, font.MeasureWidth("AV", 1, 9), "a range's first character counts its advance only");
            Near(0f, font.MeasureWidth("AV", 2, 3), "first past the end");
            Near(0f, font.MeasureWidth("AV", 1, 0), "last before first");
            Near(0f, font.MeasureWidth("AV", -3, -1), "a range before the text");
            Near(0f, font.MeasureWidth("", -1, 0), "an empty text");
            Near(0f, font.MeasureWidth(new StringBuilder(), -1, 0), "an empty builder");
            Near(21f, font.MeasureWidth("VA", -4, 1), "a range starting before the text");
            Near(19f, font.MeasureWidth(new StringBuilder("AV"), 0, 1), "the builder form agrees");
            Near(9f, font.AdvanceAfter('A', 'V'), "advance plus kerning");
            Near(0f, font.Advance('Z'), "no glyph");
            Assert.IsNull(font.GetGlyph('Z'));
            Assert.IsFalse(font.HasGlyph('Z'));
            Assert.AreEqual(0f, font.GetGlyph('A').KerningAfter('V'), "no kerning table for A");
        }

        [Test]
        public void TheScaleIsAppliedOnceAndNumbersIgnoreTheLocale()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                BitmapFont font = Read(Sample.Replace("size=-32", "size=-32 " + BitmapFont.ScaleKey + "=2"));
                Near(2f, font.Scale, "scale");
                Near(20f, font.GetGlyph('A').advance, "advance 10 doubled");
                Near(-4f, font.GetGlyph('V').KerningAfter('A'), "kerning -2 doubled");
                Near(-2f, font.GetGlyph('V').kerningUnscaled['A'], "the amount as read is kept");

                BitmapFont half = Read(Sample.Replace("size=-32", "size=-32 " + BitmapFont.ScaleKey + "=1.5"));
                Assert.IsFalse(half.IsRefused, "1.5 reads with a decimal point whatever the locale");
                Near(15f, half.GetGlyph('A').advance, "advance 10 x 1.5");
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }

            BitmapFont doubled = Read(Sample.Replace("size=-32", "size=-32 scale=2")
                                            .Replace("amount=-2", "amount=-1"));
            Near(20f, doubled.GetGlyph('A').advance, "10 -> 20");
            Near(-2f, doubled.GetGlyph('V').KerningAfter('A'), "-1 -> -2");
        }

        [Test]
        public void DropMissingGlyphsKeepsTagAndLayoutCharacters()
        {
            BitmapFont font = Read(Sample);
            Assert.AreEqual("A[]#(),\n\tV", font.DropMissingGlyphs("Ax[]#(),\n\tVz!"));
            string kept = "AV";
            Assert.IsTrue(ReferenceEquals(kept, font.DropMissingGlyphs(kept)), "nothing to drop: the same string");
        }

        // Each damaged definition is refused as a whole with one error that names the asset and the
        // key, count or line at fault; nothing is thrown and the font holds no glyph.
        [Test]
        public void DamagedDefinitionsAreRefusedWithOneError()
        {
            string[][] cases =
            {
                new[] { "size=-32 ", "", "key \"size\" is missing" },
                new[] { "scaleW=256", "scaleW=2x6", "key \"scaleW\" has no whole number (\"2x6\")" },
                new[] { "x=16 y=32", "x=16 y=3.2.1", "line 6: key \"y\" has no number" },
                new[] { " xadvance=11", "", "line 6: key \"xadvance\" is missing" },
                new[] { "chars count=2", "chars count=-1", "count -1 is outside 0..65536" },
                new[] { "chars count=2", "chars count=65537", "count 65537 is outside 0..65536" },
                new[] { "chars count=2", "chars", "the \"chars\" line has no count" },
                new[] { "kernings count=2", "kernings count=99999", "count 99999 is outside" },
                new[] { "pages=1", "pages=2", "2 pages" },
                new[] { "common lineHeight", "commons lineHeight", "no \"common\" line" },
                new[] { "scaleH=256", "scaleH=0", "texture size 256 x 0 is empty" },
                new[] { "size=-32", "size=0", "key \"size\" must be a size" },
                new[] { "kerning first=65 second=86 amount=-2", "kerning first=65 second=86 amount=", "key \"amount\" has no whole number" },
                new[] { "x=16 y=32", "x=16 y=NaN", "key \"y\" has no number" },
            };
            foreach (string[] c in cases)
            {
                string damaged = c[1].Length == 0 ? Sample.Replace(c[0], "") : Sample.Replace(c[0], c[1]);
                Assert.IsFalse(damaged == Sample, "the case changes the sample: " + c[0]);
                Native.StartLogCapture();
                BitmapFont font = Read(damaged, "Damaged");
                string log = Native.TakeLog();
                Assert.IsTrue(font.IsRefused, c[2]);
                Assert.Contains(c[2], font.RefusalReason, c[0]);
                Assert.Contains("Font definition \"Damaged\" is refused: ", log, c[0]);
                Assert.AreEqual(1, Lines(log), "one error: " + log);
                Assert.AreEqual(0, font.glyphs.Length, "no glyph is kept");
                Assert.IsFalse(font.HasGlyph('A'));
                Assert.AreEqual(0f, font.MeasureWidth("AV"));
            }
        }

        static int Lines(string log)
        {
            int n = 0;
            foreach (char c in log)
                if (c == '\n')
                    n++;
            return n;
        }

        // xorshift32, as the native fuzz replays use, so every run replays the same inputs.
        sealed class Random32
        {
            uint state = 0x9E3779B9u;
            public int Below(int limit)
            {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                return limit <= 0 ? 0 : (int)(state % (uint)limit);
            }
        }

        // Truncated, line-shuffled and bit-flipped copies of a definition: no exception leaves the
        // reader, a refused copy logs exactly one error naming its asset, a read one logs none and
        // measures without failing.
        [Test]
        public void ReplayOfDamagedDefinitions()
        {
            string seed = TextFixture.Definition(TextFixture.Glyphs, " " + BitmapFont.ScaleKey + "=1.25", "A V -2", "T A -1");
            var corpus = new List<string>();
            for (int cut = 0; cut < seed.Length; cut += 7)
                corpus.Add(seed.Substring(0, cut));
            var random = new Random32();
            string[] lines = seed.Split('\n');
            for (int n = 0; n < 60; n++)
            {
                var shuffled = (string[])lines.Clone();
                for (int i = shuffled.Length - 1; i > 0; i--)
                {
                    int j = random.Below(i + 1);
                    string t = shuffled[i];
                    shuffled[i] = shuffled[j];
                    shuffled[j] = t;
                }
                corpus.Add(string.Join("\n", shuffled));
            }
            for (int n = 0; n < 300; n++)
            {
                char[] chars = seed.ToCharArray();
                for (int flips = 1 + random.Below(4); flips > 0; flips--)
                {
                    int at = random.Below(chars.Length);
                    chars[at] = (char)(chars[at] ^ (1 << random.Below(7)));
                    if (chars[at] == '\0')
                        chars[at] = '0';
                }
                corpus.Add(new string(chars));
            }

            int refused = 0;
            for (int n = 0; n < corpus.Count; n++)
            {
                string name = "Replay" + n;
                Native.StartLogCapture();
                BitmapFont font = Read(corpus[n], name);
                string log = Native.TakeLog();
                if (font.IsRefused)
                {
                    refused++;
                    Assert.AreEqual(1, Lines(log), "input " + n + " logs one error: " + log);
                    Assert.Contains("Font definition \"" + name + "\" is refused: ", log, "input " + n);
                    Assert.AreEqual(0, font.glyphs.Length, "input " + n);
                }
                else
                {
                    Assert.AreEqual("", log, "input " + n + " is read without complaint");
                    font.MeasureWidth(TextFixture.Glyphs);
                    font.DropMissingGlyphs("AV[#]?");
                    foreach (KeyValuePair<char, int> entry in font.charIndex)
                        Assert.IsTrue(font.glyphs[entry.Value] != null, "input " + n + ": indexed glyphs exist");
                }
            }
            Assert.IsTrue(refused > corpus.Count / 4, "the damage is mostly caught: " + refused + " of " + corpus.Count);
        }
    }

    public class FontCacheTests
    {
        [Test]
        public void OneFontPerAssetDuringPlayAFreshOneAtDesignTime()
        {
            TextAsset first = TextFixture.Asset("CacheFirst");
            TextAsset second = TextFixture.Asset("CacheSecond");
            int before = FontCache.Count;
            SpriteText a = TextFixture.Label("A", first);
            SpriteText b = TextFixture.Label("B", first);
            Assert.IsTrue(a.bitmapFont != null && ReferenceEquals(a.bitmapFont, b.bitmapFont), "two texts share one font");
            BitmapFont other = FontCache.Get(second);
            Assert.IsFalse(ReferenceEquals(other, a.bitmapFont));
            Assert.AreEqual(before + 2, FontCache.Count, "one entry per asset");

            Native.SetPlaying(false);
            try
            {
                BitmapFont fresh = FontCache.Get(first);
                BitmapFont again = FontCache.Get(first);
                Assert.IsFalse(ReferenceEquals(fresh, again), "every design-time request reads the asset again");
                Assert.IsFalse(ReferenceEquals(fresh, a.bitmapFont));
                Assert.AreEqual(before + 2, FontCache.Count, "and keeps one entry for it");
            }
            finally
            {
                Native.SetPlaying(true);
            }

            Assert.IsNull(FontCache.Get(null));
            Assert.AreEqual(before + 2, FontCache.Count, "null adds nothing");

            Native.StartLogCapture();
            TextAsset broken = Native.NewTextAsset("CacheBroken", "info face=x\n");
            Assert.IsNull(FontCache.Get(broken), "a refused definition gives no font");
            Assert.IsNull(FontCache.Get(broken), "and is not read again during play");
            string log = Native.TakeLog();
            Assert.AreEqual(log.IndexOf("refused"), log.LastIndexOf("refused"), "reported once: " + log);

            Native.StartLogCapture();
            FontCache.Add(null);
            Assert.Contains(FontCache.NullFontText, Native.TakeLog());
            Assert.AreEqual(before + 3, FontCache.Count, "a null font is refused");
            BitmapFont kept = FontCache.Get(first);
            Assert.IsTrue(kept != null && ReferenceEquals(kept, FontCache.Get(first)), "and lookups go on");
            Assert.IsTrue(FontCache.Get(TextFixture.Asset("CacheAfterNull")) != null, "so do new fonts");
        }
    }
}
