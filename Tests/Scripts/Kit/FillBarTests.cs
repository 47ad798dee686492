// The fill bar: the value's clamp and the cut of the filled and empty parts and their layers, the
// empty part made at start and what follows the bar onto it, and a bar that takes no input.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;
using F = TalmarTests.ControlFixture;

namespace TalmarTests
{
    public class FillBarTests
    {
        [TearDown]
        public static void CleanUp()
        {
            SpriteFixture.DestroyAll();
            F.DestroyAll();
        }

        // A started 2 x 1 bar around the origin with one filled and one empty layer.
        static UIFillBar Bar(out AtlasSprite filledLayer, out AtlasSprite emptyLayer)
        {
            UIFillBar bar = F.Keep(UIFillBar.Create("Progress", Vector3.zero).gameObject).GetComponent<UIFillBar>();
            bar.pivot = SpriteRoot.PIVOT.Middle;
            bar.quadWidth = 2f;
            bar.quadHeight = 1f;
            bar.states[0].frames = new[] { new AtlasFrame { uvRect = new Rect(0f, 0f, 0.5f, 0.5f) } };
            bar.states[1].frames = new[] { new AtlasFrame { uvRect = new Rect(0.5f, 0f, 0.5f, 0.5f) } };
            bar.ReplaceClips(bar.states);
            bar.Resize(2f, 1f);
            filledLayer = AtlasFixture.Sprite(AtlasFixture.Clip(KitNames.FilledLayerState, 1));
            emptyLayer = AtlasFixture.Sprite(AtlasFixture.Clip(KitNames.EmptyLayerState, 1));
            bar.filledLayers = new SpriteRoot[] { filledLayer };
            bar.emptyLayers = new SpriteRoot[] { emptyLayer };
            bar.Start();
            return bar;
        }

        // The left and right x of a sprite's quad as drawn.
        static string Span(SpriteRoot sprite)
        {
            Vector3[] v = sprite.GetVertices();
            return string.Format("{0:0.###}..{1:0.###}", v[0].x + 0f, v[3].x + 0f);
        }

        [Test]
        public void TheValueIsClampedAndTheSeamLiesAtItsFractionOfTheWidth()
        {
            // value set, value kept, filled part's span, empty part's span, layers' kept fractions
            var rows = new[]
            {
                new { set = -0.5f, kept = 0f, filled = "-1..-1", empty = "-1..1" },
                new { set = 0.3f, kept = 0.3f, filled = "-1..-0.4", empty = "-0.4..1" },
                new { set = 2f, kept = 1f, filled = "-1..1", empty = "1..1" },
            };
            AtlasSprite filledLayer, emptyLayer;
            UIFillBar bar = Bar(out filledLayer, out emptyLayer);
            Assert.IsTrue(bar.emptySprite != null, "the empty part is made at start");
            foreach (var row in rows)
            {
                bar.Value = row.set;
                string what = "value " + row.set;
                Assert.AreEqual(row.kept, bar.Value, what);
                Assert.AreEqual(row.filled, Span(bar), what + ": the filled part");
                Assert.AreEqual(row.empty, Span(bar.emptySprite), what + ": the empty part");
                Assert.AreEqual(row.kept, filledLayer.cropLeft == 1f ? filledLayer.cropRight : -1f, what + ": the filled layer keeps its left part");
                Assert.AreEqual(1f - row.kept, emptyLayer.cropRight == 1f ? emptyLayer.cropLeft : -1f, what + ": the empty layer keeps its right part");
            }
        }

        [Test]
        public void TheEmptyPartIsAChildThatFollowsTheBarAndTheBarTakesNoInput()
        {
            AtlasSprite filledLayer, emptyLayer;
            UIFillBar bar = Bar(out filledLayer, out emptyLayer);
            AtlasSpriteAlt empty = bar.emptySprite;
            Assert.AreEqual("Progress" + KitNames.EmptyPartSuffix, empty.name);
            Assert.IsTrue(empty.transform.parent == bar.transform && empty.gameObject.layer == bar.gameObject.layer);
            Assert.AreEqual(0.5f, empty.frame.uvRect.x, "the empty part shows the empty look");
            Assert.AreEqual(0f, bar.frame.uvRect.x, "the bar shows the filled look");
            Assert.IsTrue(filledLayer.CurrentClipIndex == 0 && emptyLayer.CurrentClipIndex == 0, "the layers show their part's state");

            bar.SetTint(new Color(1f, 0f, 0f, 1f));
            bar.SetHidden(true);
            Assert.IsTrue(empty.Tint == new Color(1f, 0f, 0f, 1f) && empty.IsHidden(), "tint and hiding reach the empty part");
            Assert.IsTrue(filledLayer.IsHidden() && emptyLayer.IsHidden(), "and the layers");
            bar.SetHidden(false);
            bar.Resize(4f, 1f);
            Assert.AreEqual(4f, empty.quadWidth, "resizing reaches it");

            ProbeControlContainer a = Native.AddScriptTo<ProbeControlContainer>(F.Keep(new GameObject("A")).transform);
            ProbeControlContainer b = Native.AddScriptTo<ProbeControlContainer>(F.Keep(new GameObject("B")).transform);
            bar.Container = a;
            bar.Container = b;
            Assert.Contains("-" + empty.name, a.Log, "the empty part leaves the old container");
            Assert.Contains("+" + empty.name, b.Log, "and joins the new one");

            foreach (POINTER_INFO.EVENT_KIND kind in new[] { POINTER_INFO.EVENT_KIND.Press, POINTER_INFO.EVENT_KIND.Drag, POINTER_INFO.EVENT_KIND.Tap })
                bar.OnInput(F.Record(kind));
            Assert.AreEqual("", b.Events, "no record reaches the container");
        }

        [Test]
        public void AMissingLayerIsReportedOnceAndSkippedByEveryCut()
        {
            UIFillBar bar = F.Keep(UIFillBar.Create("Broken bar", Vector3.zero).gameObject).GetComponent<UIFillBar>();
            bar.filledLayers = new SpriteRoot[] { null };
            Native.StartLogCapture();
            bar.Start();
            bar.Value = 0.5f;
            bar.Value = 0.25f;
            string log = Native.TakeLog();
            Assert.AreEqual(2, log.Split(new[] { "'Broken bar'" }, StringSplitOptions.None).Length, "one error naming the bar: " + log);
            Assert.AreEqual(0.25f, bar.Value);
        }
    }
}
