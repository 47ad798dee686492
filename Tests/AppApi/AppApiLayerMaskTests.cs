// LayerMask: layer names and numbers from the tag manager, and the mask's integer conversions.
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiLayerMaskTests
    {
        [Test]
        public void LayerNamesAndNumbers()
        {
            AppApiNative.SetLayerName(31, "Top");
            AppApiNative.SetLayerName(9, "");
            Assert.AreEqual("Default", LayerMask.LayerToName(0));
            Assert.AreEqual("Ignore Raycast", LayerMask.LayerToName(2));
            Assert.AreEqual("Top", LayerMask.LayerToName(31));
            Assert.AreEqual("", LayerMask.LayerToName(9), "an unnamed layer");
            Assert.AreEqual(31, LayerMask.NameToLayer("Top"));
            Assert.AreEqual(4, LayerMask.NameToLayer("Water"));
            Assert.AreEqual(-1, LayerMask.NameToLayer("top"), "names are compared exactly");
            Assert.AreEqual(-1, LayerMask.NameToLayer("Nowhere"));
            Assert.AreEqual(-1, LayerMask.NameToLayer(""), "unnamed layers are not found by the empty name");
            Assert.AreEqual(-1, LayerMask.NameToLayer(null));
            AppApiNative.SetLayerName(31, "");
        }

        [Test]
        public void LayersOutsideTheTableLogAndGiveEmptyNames()
        {
            foreach (int layer in new[] { 32, -1, int.MinValue })
            {
                AppApiNative.StartLogCapture();
                Assert.AreEqual("", LayerMask.LayerToName(layer), "layer " + layer);
                Assert.AreEqual("1 0 Layer index out of bounds\n", AppApiNative.TakeLog(), "layer " + layer);
            }
        }

        [Test]
        public void MaskConvertsToAndFromItsBits()
        {
            LayerMask mask = -5;
            Assert.AreEqual(-5, (int)mask, "all layers but layer 2");
            Assert.AreEqual(-5, mask.value);
            mask.value = 1 << 31;
            Assert.AreEqual(int.MinValue, mask.maskBits);
            mask.maskBits = -1;
            Assert.AreEqual(-1, (int)mask);
        }
    }
}
