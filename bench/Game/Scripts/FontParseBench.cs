using System.Collections.Generic;
using System.Globalization;
using System.Text;

// Reading a bitmap-font definition of 256 glyphs and 1,000 kerning pairs into a font, against a
// plain reader that splits the same lines and parses the same numbers into arrays and one table.
[GameBenchmark(1)]
public static class FontParseBench
{
    static readonly string s_Definition = MakeDefinition();

    static string MakeDefinition()
    {
        var text = new StringBuilder();
        text.Append("info face=\"Bench\" size=32 bold=0\n");
        text.Append("common lineHeight=38 base=30 scaleW=512 scaleH=512 pages=1\n");
        text.Append("chars count=256\n");
        for (int n = 0; n < 256; n++)
            text.Append("char id=" + (32 + n) + " x=" + (n % 16) * 32 + " y=" + (n / 16) * 32 +
                        " width=20 height=30 xoffset=1 yoffset=2 xadvance=19 page=0 chnl=15\n");
        text.Append("kernings count=1000\n");
        for (int k = 0; k < 1000; k++)
            text.Append("kerning first=" + (32 + k % 97) + " second=" + (32 + (k * 7) % 256) + " amount=-1\n");
        return text.ToString();
    }

    public static double Measured(int iterations)
    {
        double sum = 0;
        for (int i = 0; i < iterations; i++)
            sum += new BitmapFont("Bench", s_Definition).MeasureWidth("BENCH");
        return sum;
    }

    public static double Reference(int iterations)
    {
        double sum = 0;
        var separators = new[] { ' ', '=' };
        for (int i = 0; i < iterations; i++)
        {
            var advances = new float[512];
            var kerning = new Dictionary<int, float>();
            foreach (string line in s_Definition.Split('\n'))
            {
                string[] tokens = line.Split(separators);
                if (tokens[0] == "char")
                {
                    int id = int.Parse(tokens[2], CultureInfo.InvariantCulture);
                    for (int t = 4; t <= 14; t += 2)
                        float.Parse(tokens[t], CultureInfo.InvariantCulture);
                    advances[id] = int.Parse(tokens[16], CultureInfo.InvariantCulture);
                }
                else if (tokens[0] == "kerning")
                {
                    int first = int.Parse(tokens[2], CultureInfo.InvariantCulture);
                    int second = int.Parse(tokens[4], CultureInfo.InvariantCulture);
                    kerning[first << 16 | second] = int.Parse(tokens[6], CultureInfo.InvariantCulture);
                }
            }
            sum += advances['B'] + advances['E'] + advances['N'] + advances['C'] + advances['H'] + kerning.Count;
        }
        return sum;
    }
}
