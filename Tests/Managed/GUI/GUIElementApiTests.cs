// The script side of the screen-space GUI elements and the 3D text mesh: a text's material is its
// own instance, made once; an element's screen rectangle and hit test follow a camera's pixel
// rectangle or, without a camera, the window's; a text mesh rebuilds only for a changed value; the
// shortcut properties find the elements; a missing native object raises; and the script's vertex
// lights reach the device's light slots in order.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GUIElementApiTests
    {
        static GUIText NewText()
        {
            return (GUIText)new GameObject("Label").AddComponent("GUIText");
        }

        [Test]
        public void ATextsMaterialIsItsOwnInstanceMadeOnTheFirstRead()
        {
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources");
            GUIText text = NewText();
            Font font = text.font;
            Assert.IsTrue(font != null && font.name == "Arial.ttf", "the built-in font stands in: " + (font == null ? "null" : font.name));
            Material shared = font.material;

            Material first = text.material;
            Assert.IsTrue(first != null, "a material");
            Assert.IsTrue(first != shared, "not the font's shared material");
            Assert.AreEqual("Font.mat (Instance)", first.name);
            Assert.IsTrue(text.material == first, "the second read gives the same instance");
            Assert.IsTrue(font.material == shared, "the font keeps its material");

            // A material set by a script is copied once too, and the copy is kept.
            text.material = shared;
            Material own = text.material;
            Assert.IsTrue(own != shared && own != first, "a new instance of the set material");
            Assert.IsTrue(text.material == own, "kept");
        }

        [Test]
        public void TextPropertiesReadBackWhatWasSetWithTheAnchorsSixteenBits()
        {
            GUIText text = NewText();
            text.text = "Score: 12";
            text.alignment = 2;
            text.anchor = 0x10004;
            text.lineSpacing = 1.5F;
            text.tabSize = 8.0F;
            text.fontSize = 24;
            text.fontStyle = 1;
            text.pixelOffset = new Vector2(3.0F, -7.0F);
            Assert.AreEqual("Score: 12", text.text);
            Assert.AreEqual(2, text.alignment);
            Assert.AreEqual(4, text.anchor, "the 16-bit field keeps the low bits");
            Assert.AreEqual(1.5F, text.lineSpacing);
            Assert.AreEqual(8.0F, text.tabSize);
            Assert.AreEqual(24, text.fontSize);
            Assert.AreEqual(1, text.fontStyle);
            Assert.AreEqual(new Vector2(3.0F, -7.0F), text.pixelOffset);
            Assert.IsTrue(text.guiText == text && text.guiElement == text, "the shortcuts find the text");
            Assert.IsTrue(text.gameObject.guiTexture == null, "no texture element");
        }

        [Test]
        public void TheScreenRectangleFollowsTheWindowWithoutACameraAndTheCameraWithOne()
        {
            GraphicsNative.SetUp();
            Rect window = new Rect(30, 40, 200, 100);
            GUIElementNative.SetWindowRect(ref window);
            GameObject go = new GameObject("Badge");
            go.transform.position = new Vector3(0.5F, 0.5F, 0.0F);
            go.transform.localScale = new Vector3(0.0F, 0.0F, 1.0F);
            GUITexture badge = (GUITexture)go.AddComponent("GUITexture");
            badge.pixelInset = new Rect(-10, -5, 20, 10);
            badge.color = new Color(1.0F, 0.25F, 0.5F, 0.75F);
            Assert.AreEqual(new Rect(-10, -5, 20, 10), badge.pixelInset);
            Assert.AreEqual(new Color(1.0F, 0.25F, 0.5F, 0.75F), badge.color);
            Assert.IsTrue(go.guiTexture == badge && go.guiElement == badge && go.guiText == null, "the shortcuts");

            // The window's 200 x 100: the element's centre is at (100, 50).
            Assert.AreEqual(new Rect(90, 45, 20, 10), badge.GetScreenRect());

            // A camera on the right half of the window: its pixel rectangle is 100 x 100.
            Camera eye = (Camera)new GameObject("Eye").AddComponent("Camera");
            eye.rect = new Rect(0.5F, 0.0F, 0.5F, 1.0F);
            var cases = new[] {
                new { point = new Vector3(90, 45, 0), camera = (Camera)null, inside = true },
                new { point = new Vector3(109.9F, 54.9F, 0), camera = (Camera)null, inside = true },
                new { point = new Vector3(110, 50, 0), camera = (Camera)null, inside = false },
                new { point = new Vector3(100, 55, 0), camera = (Camera)null, inside = false },
                new { point = new Vector3(45, 50, 0), camera = (Camera)null, inside = false },
                new { point = new Vector3(45, 50, 0), camera = eye, inside = true },
                new { point = new Vector3(95, 50, 0), camera = eye, inside = false },
            };
            foreach (var c in cases)
            {
                bool hit = c.camera == null ? badge.HitTest(c.point) : badge.HitTest(c.point, c.camera);
                Assert.AreEqual(c.inside, hit, c.point + (c.camera == null ? " in the window" : " in the camera"));
            }
        }

        [Test]
        public void ATextMeshRebuildsOnlyForAChangedValue()
        {
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources");
            TextMesh label = (TextMesh)new GameObject("Sign").AddComponent("TextMesh");
            Font font = label.font;
            Assert.IsTrue(font != null, "the built-in font stands in");
            label.text = "AB";
            Mesh mesh = GUIElementNative.TextMeshMesh(label);
            Assert.AreEqual(8, mesh.vertexCount, "four vertices a letter");

            // Each setter: the current value leaves the (cleared) mesh alone, another value rebuilds it.
            var setters = new[] {
                new { name = "text", same = (Action)(() => label.text = "AB"), other = (Action)(() => label.text = "ABC") },
                new { name = "font", same = (Action)(() => label.font = font), other = (Action)(() => label.font = null) },
                new { name = "fontSize", same = (Action)(() => label.fontSize = 0), other = (Action)(() => label.fontSize = 12) },
                new { name = "fontStyle", same = (Action)(() => label.fontStyle = 0), other = (Action)(() => label.fontStyle = 1) },
                new { name = "offsetZ", same = (Action)(() => label.offsetZ = 0.0F), other = (Action)(() => label.offsetZ = 0.5F) },
                new { name = "alignment", same = (Action)(() => label.alignment = 0), other = (Action)(() => label.alignment = 1) },
                new { name = "anchor", same = (Action)(() => label.anchor = 0), other = (Action)(() => label.anchor = 4) },
                new { name = "characterSize", same = (Action)(() => label.characterSize = 1.0F), other = (Action)(() => label.characterSize = 2.0F) },
                new { name = "lineSpacing", same = (Action)(() => label.lineSpacing = 1.0F), other = (Action)(() => label.lineSpacing = 2.0F) },
                new { name = "tabSize", same = (Action)(() => label.tabSize = 4.0F), other = (Action)(() => label.tabSize = 2.0F) },
            };
            // The font setter's current value is the font stored, which the first rebuild sets.
            label.font = font;
            foreach (var s in setters)
            {
                mesh.Clear();
                s.same();
                Assert.AreEqual(0, GUIElementNative.TextMeshMesh(label).vertexCount, s.name + " unchanged");
                s.other();
                Assert.IsTrue(GUIElementNative.TextMeshMesh(label).vertexCount > 0, s.name + " changed");
            }
            Assert.AreEqual("ABC", label.text);
            Assert.IsTrue(label.font == font, "a null font reads as the built-in one");
            Assert.AreEqual(12, label.fontSize);
            Assert.AreEqual(1, label.fontStyle);
            Assert.AreEqual(0.5F, label.offsetZ);
            Assert.AreEqual(1, label.alignment);
            Assert.AreEqual(4, label.anchor);
            Assert.AreEqual(2.0F, label.characterSize);
            Assert.AreEqual(2.0F, label.lineSpacing);
            Assert.AreEqual(2.0F, label.tabSize);
        }

        [Test]
        public void ElementsWithoutANativeObjectRaise()
        {
            var calls = new[] {
                new { name = "GUIText.text", call = (Action)(() => { string s = new GUIText().text; }) },
                new { name = "GUIText.material", call = (Action)(() => { Material m = new GUIText().material; }) },
                new { name = "GUIText.pixelOffset", call = (Action)(() => { new GUIText().pixelOffset = Vector2.zero; }) },
                new { name = "GUITexture.color", call = (Action)(() => { Color c = new GUITexture().color; }) },
                new { name = "GUIElement.GetScreenRect", call = (Action)(() => new GUITexture().GetScreenRect()) },
                new { name = "GUIElement.HitTest", call = (Action)(() => new GUIText().HitTest(Vector3.zero)) },
                new { name = "TextMesh.text", call = (Action)(() => { new TextMesh().text = "x"; }) },
            };
            foreach (var c in calls)
                Assert.Throws<NullReferenceException>(c.call);
        }

        [Test]
        public void ThreeVertexLightsReachThreeDeviceLightSlotsInArrayOrder()
        {
            if (!GUIElementNative.UseRecordingDevice())
                return; // another test of this process made the device first
            GraphicsNative.SetUp();
            var lamps = new Light[5];
            for (int i = 0; i < lamps.Length; i++)
            {
                GameObject go = new GameObject("Lamp " + i);
                go.transform.position = new Vector3(i + 1, 2 * i, -i);
                lamps[i] = (Light)go.AddComponent("Light");
                lamps[i].type = 2;
                lamps[i].intensity = 1.0F;
                lamps[i].color = new Color(0.1F * (i + 1), 0.5F, 1.0F - 0.1F * i, 1.0F);
            }
            Graphics.SetupVertexLights(lamps);
            // Then three lights, a null between them: they take slots 0 to 2 and every slot after is off.
            Graphics.SetupVertexLights(new Light[] { lamps[3], null, lamps[0], lamps[4] });
            int[] expected = { 3, 0, 4 };
            for (int slot = 0; slot < 3; slot++)
            {
                Vector3 position;
                Color color;
                Assert.IsTrue(GUIElementNative.DeviceLightSlot(slot, out position, out color), "slot " + slot + " on");
                Light lamp = lamps[expected[slot]];
                Assert.AreEqual(lamp.transform.position, position, "slot " + slot + " position");
                Assert.AreEqual(lamp.color, color, "slot " + slot + " colour");
            }
            for (int slot = 3; slot < 8; slot++)
            {
                Vector3 position;
                Color color;
                Assert.IsFalse(GUIElementNative.DeviceLightSlot(slot, out position, out color), "slot " + slot + " off");
            }
        }
    }
}
