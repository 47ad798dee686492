// The managed font over the built-in "Arial.ttf": its material, its glyph query and its (refused) font names;
// a font without a native object raises the null-reference exception, after converting the names.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class FontTests
    {
        static bool RaisesNullReference(Action action)
        {
            try
            {
                action();
            }
            catch (NullReferenceException)
            {
                return true;
            }
            return false;
        }

        [Test]
        public void TheBuiltInFontAnswersThroughItsInternalCalls()
        {
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources");
            Font font = (Font)Resources.GetBuiltinResource(typeof(Font), "Arial.ttf");
            Assert.IsTrue(font != null, "the built-in font");
            Assert.AreEqual("Font.mat", font.material.name);
            Assert.IsTrue(font.HasCharacter('A'), "a baked glyph");
            Assert.IsFalse(font.HasCharacter('\u4e00'), "a character outside the baked set");

            // A baked font refuses names (the font logs why) and keeps none.
            font.fontNames = new string[] { "Sans", null };
            Assert.AreEqual(0, font.fontNames.Length);

            Material material = font.material;
            font.material = null;
            Assert.IsTrue(font.material == null, "cleared");
            font.material = material;
            Assert.IsTrue(font.material == material, "set again");
        }

        [Test]
        public void AFontWithoutANativeObjectRaises()
        {
            Font font = new Font();
            Assert.IsTrue(RaisesNullReference(() => font.HasCharacter('A')), "HasCharacter");
            Assert.IsTrue(RaisesNullReference(() => { font.fontNames = new string[] { "Sans" }; }), "set_fontNames");
            Assert.IsTrue(RaisesNullReference(() => { Material m = font.material; }), "get_material");
        }
    }
}
