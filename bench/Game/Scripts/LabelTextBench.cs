using System.Text;
using TalmarEngine;

// One frame of a HUD: 100 labels of 10 characters each get a new text (composition, layout and
// one mesh upload each), against the same glyph quads written straight into a Vector3[] per label
// from a table of glyph rectangles, with the same one upload.
[GameBenchmark(1)]
public static class LabelTextBench
{
    const int kLabels = 100;
    static readonly string[] s_Texts = { "SCORE 1200", "SCORE 1210", "AMMO 24/60", "WAVE 12 GO" };
    static SpriteText[] s_Labels;
    static Mesh[] s_Meshes;
    static Vector3[] s_Quads;
    static Rect[] s_Glyphs;
    static BitmapFont s_Font;

    static void Setup()
    {
        if (s_Labels != null)
            return;
        var definition = new StringBuilder();
        definition.Append("info face=\"Bench\" size=32\ncommon lineHeight=38 base=30 scaleW=256 scaleH=256 pages=1\n");
        definition.Append("chars count=95\n");
        for (int c = 32; c < 127; c++)
            definition.Append("char id=" + c + " x=" + ((c - 32) % 16) * 16 + " y=" + ((c - 32) / 16) * 32 +
                              " width=14 height=30 xoffset=1 yoffset=0 xadvance=15\n");
        definition.Append("kernings count=0\n");
        s_Font = new BitmapFont("Bench", definition.ToString());
        s_Labels = new SpriteText[kLabels];
        s_Meshes = new Mesh[kLabels];
        for (int i = 0; i < kLabels; i++)
        {
            var go = new GameObject("BenchLabel" + i);
            go.AddComponent(typeof(MeshFilter));
            go.AddComponent(typeof(MeshRenderer));
            s_Labels[i] = (SpriteText)go.AddComponent(typeof(SpriteText));
            // No material (the bench draws nothing): the atlas size is given as the texture's would be.
            s_Labels[i].SetFont(s_Font, null);
            s_Labels[i].SetTexturePixels(256, 256);
            s_Labels[i].Text = s_Texts[0];
            s_Meshes[i] = new Mesh();
        }
        s_Quads = new Vector3[4 * 10];
        s_Glyphs = new Rect[128];
        for (int c = 32; c < 127; c++)
            s_Glyphs[c] = s_Font.GetGlyph((char)c).uvRect;
    }

    // Every iteration is one frame: each label gets the next text.
    public static double Measured(int iterations)
    {
        Setup();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < kLabels; k++)
            {
                SpriteText label = s_Labels[k];
                label.Text = s_Texts[(i + k + 1) % s_Texts.Length];
                sum += label.quadVertices[4].x;
            }
        return sum;
    }

    public static double Reference(int iterations)
    {
        Setup();
        double sum = 0;
        float unit = 1f / 32f, texture = 256f * unit;
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < kLabels; k++)
            {
                string text = s_Texts[(i + k + 1) % s_Texts.Length];
                float pen = 0f;
                for (int c = 0; c < text.Length; c++)
                {
                    Rect uv = s_Glyphs[text[c]];
                    float x = pen + unit, w = uv.width * texture, h = uv.height * texture;
                    s_Quads[4 * c] = new Vector3(x, 0f, 0f);
                    s_Quads[4 * c + 1] = new Vector3(x, -h, 0f);
                    s_Quads[4 * c + 2] = new Vector3(x + w, -h, 0f);
                    s_Quads[4 * c + 3] = new Vector3(x + w, 0f, 0f);
                    pen += 15f * unit;
                }
                s_Meshes[k].vertices = s_Quads;
                sum += s_Quads[4].x;
            }
        return sum;
    }
}
