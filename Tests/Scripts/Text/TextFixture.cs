// Small bitmap fonts and labels for the sprite-text tests.
using System.Text;
using TalmarEngine;

namespace TalmarTests
{
    public static class TextFixture
    {
        // Every glyph 10 pixels wide with an advance of 10 on a 16-pixel face (line height 20, baseline
        // 16), cut from a 256 x 256 page, 16 glyphs a row; "kerning" holds "first second amount" rows.
        public const string Glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ .*0123456789";

        public static string Definition(string chars = Glyphs, string infoExtra = "", params string[] kerning)
        {
            var text = new StringBuilder();
            text.Append("info face=\"Fixture Face\" size=-16 bold=0" + infoExtra + "\n");
            text.Append("common lineHeight=20 base=16 scaleW=256 scaleH=256 pages=1 packed=0\n");
            text.Append("page id=0 file=\"fixture.png\"\n");
            text.Append("chars count=" + chars.Length + "\n");
            for (int n = 0; n < chars.Length; n++)
                text.Append("char id=" + (int)chars[n] + " x=" + (n % 16) * 16 + " y=" + (n / 16) * 16 +
                            " width=10 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n");
            text.Append("kernings count=" + kerning.Length + "\n");
            foreach (string row in kerning)
            {
                string[] f = row.Split(' ');
                text.Append("kerning first=" + (int)f[0][0] + " second=" + (int)f[1][0] + " amount=" + f[2] + "\n");
            }
            return text.ToString();
        }

        public static TextAsset Asset(string name, string definition = null)
        {
            return Native.NewTextAsset(name, definition ?? Definition());
        }

        public const string ShaderSource =
            "Shader \"Tests/FixtureText\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} }" +
            " SubShader { Pass { SetTexture [_MainTex] { combine texture * primary } } } }";

        public static Material Material()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            var material = new Material(ShaderSource);
            material.mainTexture = new Texture2D(256, 256);
            return material;
        }

        // A game object with the filter and renderer a text needs (inactive when asked), and no text yet.
        public static GameObject Holder(string name, bool active = true)
        {
            var go = new GameObject(name);
            if (!active)
                go.active = false;
            go.AddComponent(typeof(MeshFilter));
            go.AddComponent(typeof(MeshRenderer));
            return go;
        }

        // A label in the fixture font, one world unit per font pixel.
        public static SpriteText Label(string name = "Label", TextAsset font = null)
        {
            GameObject go = Holder(name);
            var label = Native.AddScriptTo<SpriteText>(go.transform);
            label.textHeight = 16f;
            label.SetFont(font ?? Asset(name + "Font"), Material());
            label.Start();
            return label;
        }

        // The four vertices of one character's quad.
        public static Vector3[] Quad(SpriteText label, int charIndex)
        {
            Vector3[] all = label.GetVertices();
            return new[] { all[4 * charIndex], all[4 * charIndex + 1], all[4 * charIndex + 2], all[4 * charIndex + 3] };
        }

        public static bool Collapsed(SpriteText label, int charIndex)
        {
            foreach (Vector3 v in Quad(label, charIndex))
                if (v != Vector3.zero)
                    return false;
            return true;
        }

        public static void Near(float expected, float actual, string what)
        {
            Assert.IsTrue(Mathf.Abs(expected - actual) < 1e-4f, what + ": expected " + expected + ", got " + actual);
        }
    }
}
