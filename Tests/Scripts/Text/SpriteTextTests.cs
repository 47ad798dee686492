// The sprite text: composition (tags, tabs, wrapping, one-line cut, mask, line and index queries),
// its mesh (buffers, anchors, justification, clipping, screen scale, caret) and its life cycle.
using System.Globalization;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public class SpriteTextCompositionTests
    {
        static string Breaks(SpriteText label)
        {
            var parts = new string[label.lineBreaks.Count];
            for (int i = 0; i < parts.Length; i++)
                parts[i] = label.lineBreaks[i].position + ":" + label.lineBreaks[i].insertedChars;
            return string.Join(" ", parts);
        }

        // Glyphs advance 10 units: a limit of 35 holds three and a half.
        [Test]
        public void WrappingBreaksWordsAndTurnsSpacesIntoNewlines()
        {
            SpriteText label = TextFixture.Label();
            object[][] cases =
            {
                // text, limit, shown, breaks (position:insertedChars)
                new object[] { "ABCDEFG", 35f, "ABC\nDEF\nG", "3:1 6:1" },
                new object[] { "ABC DEF", 30f, "ABC\nDEF", "3:0" },
                new object[] { "AB CD EF", 35f, "AB\nCD\nEF", "2:0 5:0" },
                new object[] { "AB\nCDE", 35f, "AB\nCDE", "" },
                new object[] { "AB[#FF0000]CDEFG", 35f, "ABC\nDEF\nG", "3:1 6:1" },
            };
            foreach (object[] c in cases)
            {
                label.wrapWidth = (float)c[1];
                label.Text = (string)c[0];
                Assert.AreEqual((string)c[2], label.ShownText, (string)c[0]);
                Assert.AreEqual((string)c[3], Breaks(label), (string)c[0]);
            }

            label.wrapWidth = 35f;
            label.Text = "ABCDEFG";
            Assert.AreEqual(8, label.StrippedToShownIndex(6), "after two forced breaks the shown index is 2 on");
            Assert.AreEqual('G', label.ShownText[label.StrippedToShownIndex(6)]);
            Assert.AreEqual(6, label.ShownToStrippedIndex(8));
            Assert.AreEqual(2, label.StrippedToShownIndex(2), "before the first break");
            Assert.AreEqual(3, label.CountLines());
        }

        // A stored tab width outside 0 to MaxTabWidth (a damaged word) is refused with one message
        // naming the label, and the default takes its place; widths inside it are used as they are.
        [Test]
        public void ATabWidthOutsideItsRangeIsRefused()
        {
            SpriteText label = TextFixture.Label();
            label.name = "ScoreLabel";
            int[][] cases =
            {
                // stored width, width used, messages
                new[] { 0, 0, 0 },
                new[] { SpriteText.MaxTabWidth, SpriteText.MaxTabWidth, 0 },
                new[] { SpriteText.MaxTabWidth + 1, 4, 1 },
                new[] { -1, 4, 1 },
                new[] { int.MaxValue, 4, 1 },
                new[] { int.MinValue, 4, 1 },
            };
            foreach (int[] c in cases)
            {
                label.tabWidth = c[0];
                Native.StartLogCapture();
                label.Prepare();
                string log = Native.TakeLog();
                label.Text = "A\tB";
                Assert.AreEqual("A" + new string(' ', c[1]) + "B", label.ShownText, "stored " + c[0]);
                Assert.AreEqual(c[1], label.tabWidth, "stored " + c[0]);
                int messages = log.Split('\n').Length - 1;
                Assert.AreEqual(c[2], messages, "stored " + c[0] + ": " + log);
                if (c[2] > 0)
                    Assert.IsTrue(log.Contains("Sprite text \"ScoreLabel\": the tab width " + c[0]), log);
            }
        }

        [Test]
        public void OneLineTextsAreCutAndGetTheSuffix()
        {
            SpriteText label = TextFixture.Label();
            label.multiline = false;
            label.Text = "AB\nCD";
            Assert.AreEqual("AB" + SpriteText.OneLineSuffix, label.ShownText, "the first line and the suffix");
            label.wrapWidth = 45f;
            label.Text = "ABCDEFG";
            Assert.AreEqual("A" + SpriteText.OneLineSuffix, label.ShownText, "cut until it fits with the suffix");
            label.maskMode = true;
            label.Text = "ABCDEFG";
            Assert.AreEqual("****", label.ShownText, "the suffix is masked too");
        }

        [Test]
        public void ColourTagsTabsAndMask()
        {
            SpriteText label = TextFixture.Label();
            label.tint = new Color(1f, 1f, 1f, 0.5f);
            label.Text = "AB[#FF000080]CD" + SpriteText.CommaTagOpener + "0,0.5,1,1)E";
            Assert.AreEqual("ABCDE", label.ShownText);
            Assert.AreEqual("ABCDE", label.StrippedText);
            Assert.AreEqual(new Color(1f, 1f, 1f, 0.5f), label.charColors[1], "before the first tag: the tint");
            Color red = label.charColors[2];
            TextFixture.Near(1f, red.r, "hex red");
            TextFixture.Near(0f, red.g, "hex green");
            TextFixture.Near(0.5f * 128f / 255f, red.a, "hex alpha times the tint");
            Assert.AreEqual(red, label.charColors[3], "until the next tag");
            Assert.AreEqual(new Color(0f, 0.5f, 1f, 0.5f), label.charColors[4], "comma form times the tint");

            label.SetTint(new Color(0.5f, 0.5f, 0.5f, 1f));
            TextFixture.Near(0.5f, label.charColors[2].r, "a new tint recomposes the tags");

            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                label.SetTint(Color.white);
                label.Text = SpriteText.CommaTagOpener + "0.25,1,1,1)A";
                TextFixture.Near(0.25f, label.charColors[0].r, "tag numbers read with a decimal point in any locale");
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }

            string[][] odd =
            {
                // damaged or nested tags: no loop, no read outside the text
                new[] { "AB[#FF00", "AB" },
                new[] { "A[#GG0000]B", "AB" },
                new[] { SpriteText.CommaTagOpener + "[#FF0000]1,0,0,1)AB", "AB" },
                new[] { SpriteText.CommaTagOpener + "1,0)A", "A" },
                new[] { "[#FF0000][#00FF00]A", "A" },
            };
            foreach (string[] c in odd)
            {
                label.Text = c[0];
                Assert.AreEqual(c[1], label.ShownText, c[0]);
            }
            Assert.AreEqual(new Color(0f, 1f, 0f, 1f), label.charColors[0], "of two tags at one place the last holds");

            label.tabWidth = 2;
            label.Prepare();
            label.Text = "A\tB";
            Assert.AreEqual("A  B", label.ShownText, "a tab becomes tabWidth spaces");

            label.maskMode = true;
            label.Text = "AB\nC";
            Assert.AreEqual("****", label.ShownText, "every character masked, the newline too");
            label.wrapWidth = 100f;
            label.Text = "AB\nC";
            Assert.AreEqual("**\n*", label.ShownText, "wrapping keeps newlines");
        }

        [Test]
        public void LineQueries()
        {
            SpriteText label = TextFixture.Label();
            label.Text = "AB\nCD\nE";
            int line, first, last;
            int[][] cases =
            {
                // index, line, first, last
                new[] { 0, 1, 0, 1 },
                new[] { 2, 2, 3, 4 },   // the newline belongs to the line after it
                new[] { 4, 2, 3, 4 },
                new[] { 6, 3, 6, 6 },
                new[] { 99, 3, 6, 6 },  // outside: the last line
            };
            foreach (int[] c in cases)
            {
                Assert.AreEqual(3, label.LocateLine(c[0], out line, out first, out last));
                Assert.AreEqual(c[1] + " " + c[2] + " " + c[3], line + " " + first + " " + last, "index " + c[0]);
            }
            TextFixture.Near(20f, label.MeasureWidth("AB"), "world width");
        }
    }

    public class SpriteTextMeshTests
    {
        [Test]
        public void BuffersGrowAndShorterTextsCollapseTheRest()
        {
            SpriteText label = TextFixture.Label();
            label.Text = "ABCD";
            Assert.AreEqual(16, label.GetVertices().Length);
            Vector3[] a = TextFixture.Quad(label, 0);
            Assert.AreEqual(new Vector3(0f, 0f, 0f), a[0], "top-left at the origin");
            Assert.AreEqual(new Vector3(0f, -16f, 0f), a[1], "bottom-left");
            Assert.AreEqual(new Vector3(10f, -16f, 0f), a[2], "bottom-right");
            Assert.AreEqual(new Vector3(10f, 0f, 0f), a[3], "top-right");
            Assert.AreEqual(new Vector3(30f, 0f, 0f), TextFixture.Quad(label, 3)[0], "fourth glyph");
            Assert.AreEqual(new Vector2(0f, 1f), label.quadUVs[0], "top-left UV");
            Assert.AreEqual(24, label.ownMesh.triangles.Length, "six indices a character uploaded");

            label.Text = "AB";
            Assert.AreEqual(16, label.GetVertices().Length, "the buffers keep their size");
            Assert.IsTrue(TextFixture.Collapsed(label, 2) && TextFixture.Collapsed(label, 3), "trailing quads at zero");
            Assert.IsFalse(TextFixture.Collapsed(label, 1));

            label.Text = "";
            Assert.IsTrue(TextFixture.Collapsed(label, 0), "an empty text clears every quad");
        }

        [Test]
        public void ACharacterWithoutAGlyphShowsNothing()
        {
            SpriteText label = TextFixture.Label();
            label.Text = "ABC";
            label.dropMissingGlyphs = false;
            label.Text = "A#C";
            Assert.IsTrue(TextFixture.Collapsed(label, 1), "no ghost of the B before it");
            Assert.AreEqual(new Vector3(10f, 0f, 0f), TextFixture.Quad(label, 2)[0], "and it takes no room");
        }

        [Test]
        public void AnchorsAndJustification()
        {
            SpriteText label = TextFixture.Label();
            label.Justify = SpriteText.LINE_JUSTIFY.Right;
            label.BlockAnchor = SpriteText.BLOCK_ANCHOR.BottomRight;
            label.Text = "AB\nABC";
            Assert.AreEqual(new Vector3(0f, 0f, 0f), label.CornerBottomRight(), "the block's bottom-right at the origin");
            TextFixture.Near(0f, TextFixture.Quad(label, 1)[2].x, "the first line ends at x = 0");
            TextFixture.Near(0f, TextFixture.Quad(label, 5)[2].x, "so does the second");
            TextFixture.Near(-30f, TextFixture.Quad(label, 3)[0].x, "the second line starts 30 left");
            Assert.IsTrue(TextFixture.Collapsed(label, 2), "the newline's quad");
            float lineStep = 1.1f * 20f;
            TextFixture.Near(16f * 2f + lineStep - 16f, label.CornerTopLeft().y, "block height");

            label.Justify = SpriteText.LINE_JUSTIFY.Center;
            TextFixture.Near(-25f, TextFixture.Quad(label, 0)[0].x, "a centred short line");

            label.BlockAnchor = SpriteText.BLOCK_ANCHOR.Middle;
            label.Text = "AB";
            Assert.AreEqual(new Vector3(-10f, 8f, 0f), label.CornerTopLeft(), "one line centred on the origin");
            Assert.AreEqual(Vector3.zero, label.GetCenter());
        }

        [Test]
        public void ClippingCutsGlyphsAndMovesTheirUVs()
        {
            SpriteText label = TextFixture.Label();
            label.Text = "ABC";
            var clip = new Rect3D(new Rect(25f, -100f, 200f, 200f));
            label.ClipRegion = clip;
            Vector3[] c = TextFixture.Quad(label, 2);
            TextFixture.Near(25f, c[0].x, "cut at the left edge");
            TextFixture.Near(25f, c[1].x, "both left corners");
            TextFixture.Near(30f, c[2].x, "the right edge stays");
            float u = 2f * 16f / 256f, w = 10f / 256f;
            TextFixture.Near(u + 0.5f * w, label.quadUVs[8].x, "the left UVs move half way");
            TextFixture.Near(u + w, label.quadUVs[10].x, "the right UVs stay");
            Vector3[] a = TextFixture.Quad(label, 0);
            TextFixture.Near(0f, a[2].x - a[0].x, "a glyph wholly outside has no width");
            TextFixture.Near(25f, label.CornerTopLeft().x, "the clipped corner");
            TextFixture.Near(0f, label.PlacedTopLeft().x, "the placed corner is before clipping");

            label.clipExempt = true;
            label.ClearClip();
            Assert.IsTrue(label.IsClipped, "an exempt text ignores unclipping");
            label.clipExempt = false;
            label.IsClipped = false;
            TextFixture.Near(0f, TextFixture.Quad(label, 2)[0].x - 20f, "unclipped again");
        }

        [Test]
        public void MatchingScreenPixelsSizesFromTheCamera()
        {
            var eye = new GameObject("TextCamera");
            var camera = (Camera)eye.AddComponent(typeof(Camera));
            SpriteText label = TextFixture.Label();
            label.transform.position = new Vector3(0f, 0f, 10f);
            label.Text = "A";
            label.matchScreenPixels = true;
            label.ViewCamera = camera;
            Assert.IsTrue(label.worldPerScreenPixel > 0f, "the camera was measured: " + label.worldPerScreenPixel);
            TextFixture.Near(16f * label.worldPerScreenPixel, label.textHeight, "pixel size x world per screen pixel");
            TextFixture.Near(10f * label.worldPerScreenPixel, TextFixture.Quad(label, 0)[2].x, "one texel a pixel");
            TextFixture.Near(10f, label.MeasureScreenWidth("A"), "screen width in pixels");
        }

        [Test]
        public void CaretPositions()
        {
            SpriteText label = TextFixture.Label();
            label.Text = "AB\nCD";
            Vector3 end = label.CaretPosition(2);
            Vector3 inside = label.CaretPosition(1);
            TextFixture.Near(20f, end.x, "after B");
            TextFixture.Near(inside.y, end.y, "on the newline the caret stays on its line");
            Vector3 next = label.CaretPosition(3);
            TextFixture.Near(0f, next.x, "the next line starts at its left");
            TextFixture.Near(end.y - label.LineStep(), next.y, "one line step down");
            TextFixture.Near(20f, label.CaretPosition(5).x, "after the last character");

            int index;
            Vector3 near = label.NearestCaret(new Vector3(100f, next.y + 2f, 0f), out index);
            Assert.AreEqual(5, index, "right of the second line's end");
            TextFixture.Near(20f, near.x, "its position");
            Assert.AreEqual(0, label.NearestCaretIndex(new Vector3(-5f, end.y + 2f, 0f)), "left of the first line");
            Assert.AreEqual(1, label.NearestCaretIndex(new Vector3(12f, end.y + 2f, 0f)), "nearest B's left half");
        }
    }

    // A caption owner that writes down its hook calls.
    public class OwnerProbe : SpriteControlBase
    {
        public string calls = "";
        public override bool fitColliderToText { get { return true; } set {} }
        public override void UpdateCollider() { calls += "refit "; }
        public override void FindOuterEdges() { calls += "edges "; }
        public override TransitionSet[] Transitions { get { return null; } set {} }
        public override void SetClipDefs(AtlasAnimDef[] defs) {}
        public override AtlasAnimDef[] GetClipDefs() { return null; }
        public override void RemoveFromTicker() {}
        public override void AddToTicker() {}
        public override void PlayClipByIndex(int index) {}
        public override int FindClipIndex(string name) { return -1; }
        public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return Vector2.zero; }
    }

    public class SpriteTextLifeTests
    {
        [Test]
        public void TextSetBeforeAwakeOrBeforeTheFontIsShown()
        {
            GameObject go = TextFixture.Holder("Early", false);
            var label = Native.AddScriptTo<SpriteText>(go.transform);
            Assert.IsFalse(label.isAwake, "an inactive object is not woken");
            label.fontAsset = TextFixture.Asset("EarlyFont");
            ((MeshRenderer)go.GetComponent(typeof(MeshRenderer))).sharedMaterial = TextFixture.Material();
            label.Text = "AB";
            Assert.IsTrue(label.isAwake && label.hasStarted, "the setter wakes and starts the text");
            Assert.AreEqual("AB", label.ShownText);
            Assert.IsTrue(label.ownMesh != null, "the text has its mesh");
            Vector3[] shown = label.ownMesh.vertices;
            Assert.IsTrue(shown.Length >= 8 && shown[6] != Vector3.zero, "the mesh shows it at once");
            for (int v = 8; v < shown.Length; v++)
                Assert.AreEqual(Vector3.zero, shown[v], "nothing past it (the sample text's quads)");

            SpriteText late = Native.AddScriptTo<SpriteText>(TextFixture.Holder("Late").transform);
            late.Text = "ABC";
            Assert.AreEqual(SpriteText.SampleText, late.Text, "without a font the text is not taken");
            Assert.AreEqual("", late.ShownText);
            Assert.IsTrue(late.ownMesh == null || late.ownMesh.vertices.Length == 0, "and nothing is drawn");
            late.SetFont(TextFixture.Asset("LateFont"), TextFixture.Material());
            Assert.AreEqual(SpriteText.SampleText, late.ShownText, "the font shows the text the label had");
            late.Text = "ABC";
            Assert.AreEqual("ABC", late.ShownText, "and texts set from then on");
        }

        [Test]
        public void TheOwnerRefitsBeforeItsEdgesAfterEveryRebuild()
        {
            SpriteText label = TextFixture.Label();
            var owner = Native.AddScriptTo<OwnerProbe>(TextFixture.Holder("Owner").transform);
            label.OwnerControl = owner;
            label.Text = "AB";
            Assert.AreEqual("refit edges ", owner.calls);
            label.ClearClip();
            Assert.AreEqual("refit edges refit edges ", owner.calls, "a rebuild without recomposing too");
        }

        [Test]
        public void DestroyedLabelsTakeTheirMeshesAndAnimationsWithThem()
        {
            TextAsset font = TextFixture.Asset("GoneFont");
            // What earlier tests left to be destroyed goes first, so that the counts are this test's.
            Native.RunFrame();
            Native.RunFrame();
            int meshesBefore = Resources.FindObjectsOfTypeAll(typeof(Mesh)).Length;
            int animsBefore = AnimationRunner.ActiveCount;
            var labels = new SpriteText[10];
            for (int i = 0; i < labels.Length; i++)
            {
                labels[i] = TextFixture.Label("Gone" + i, font);
                labels[i].Text = "AB" + i;
                var settings = new AnimSettings(null) { duration = 5f, mode = VexAnimation.VALUE_MODE.Absolute, color1 = Color.clear };
                VexAnimation fade = AnimationRunner.Instance.GetAnimation(VexAnimation.ANIM_TYPE.TextColor);
                Assert.IsTrue(fade.Begin(labels[i].gameObject, settings), "a fade runs on label " + i);
                // A handler as the game's would be, touching its label when the fade is over.
                fade.completedHandler = anim => ((SpriteText)anim.GetSubject()).Text = "";
            }
            Assert.AreEqual(meshesBefore + 10, Resources.FindObjectsOfTypeAll(typeof(Mesh)).Length, "a mesh a label");
            Assert.AreEqual(animsBefore + 10, AnimationRunner.ActiveCount);
            var meshes = new Mesh[labels.Length];
            for (int i = 0; i < labels.Length; i++)
                meshes[i] = ((MeshFilter)labels[i].GetComponent(typeof(MeshFilter))).sharedMesh;
            for (int i = 0; i < labels.Length; i++)
                Object.Destroy(labels[i].gameObject);
            Native.StartLogCapture();
            Native.RunFrame();
            Native.RunFrame();
            string log = Native.TakeLog();
            for (int i = 0; i < meshes.Length; i++)
                Assert.IsTrue(meshes[i] == null, "the mesh of label " + i + " is destroyed with it");
            Assert.AreEqual(meshesBefore, Resources.FindObjectsOfTypeAll(typeof(Mesh)).Length, "no mesh is left behind");
            Assert.AreEqual(animsBefore, AnimationRunner.ActiveCount, "no animation runs on a destroyed label");
            Assert.AreEqual("", log, "and none fails on one");
        }

        [Test]
        public void PersistenceHidingAndCopy()
        {
            SpriteText label = TextFixture.Label();
            label.KeepAcrossLevels = true;
            label.KeepAcrossLevels = false;
            Assert.IsTrue(label.KeepAcrossLevels, "once kept, always kept");

            label.SetHidden(true);
            Assert.IsFalse(((MeshRenderer)label.GetComponent(typeof(MeshRenderer))).enabled, "hiding switches the renderer off");
            Assert.IsTrue(label.IsHidden());

            label.advanceScale = 1f;
            SpriteText source = TextFixture.Label("Source");
            source.advanceScale = 3f;
            source.wrapWidth = 35f;
            source.Text = "ABCD";
            label.Copy(source);
            Assert.AreEqual(1f, label.advanceScale, "Copy leaves the advance scale");
            Assert.AreEqual("ABCD", label.Text);
            Assert.AreEqual(35f, label.wrapWidth);
            Assert.IsFalse(label.IsHidden(), "the hidden state comes along");
            Assert.IsTrue(((MeshRenderer)label.GetComponent(typeof(MeshRenderer))).enabled);
        }

        [Test]
        public void TheEditTimeCheckWatchesOnlyItsSettings()
        {
            SpriteText label = TextFixture.Label();
            label.Text = "AB";
            label.text = "CD";
            label.EditorSync();
            Assert.AreEqual("AB", label.ShownText, "while playing nothing changes");
            Assert.IsNull(label.editorSnapshot);

            Native.SetPlaying(false);
            try
            {
                label.EditorSync();
                Assert.IsTrue(label.editorSnapshot != null, "the first check takes a snapshot");
                Assert.AreEqual("AB", label.ShownText, "and finds nothing changed");
                label.maskMode = true;
                label.EditorSync();
                Assert.AreEqual("AB", label.ShownText, "maskMode alone redraws nothing");
                label.text = "EF";
                label.EditorSync();
                Assert.AreEqual("**", label.ShownText, "a watched change recomposes with every setting");
                label.hiddenSetting = true;
                label.EditorSync();
                Assert.IsTrue(label.IsHidden(), "the hidden setting applies at once");
            }
            finally
            {
                Native.SetPlaying(true);
            }
        }
    }
}
