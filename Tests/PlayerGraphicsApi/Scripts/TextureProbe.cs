using System.Globalization;
using TalmarEngine;

// In its first frame: makes a texture, sets its pixels, encodes it to PNG, loads the bytes into a
// second texture and reads them back; creates a render texture; sets the quality clamps. Every
// line starts with "graphics"; then the player quits.
public class TextureProbe : MonoBehaviour
{
    static void Say(string line)
    {
        Debug.Log("graphics " + line);
    }

    static string F(Color32 c)
    {
        return c.r + " " + c.g + " " + c.b + " " + c.a;
    }

    void Start()
    {
        Texture2D source = new Texture2D(4, 2, 5, false);
        Color32[] pixels = new Color32[8];
        for (int i = 0; i < pixels.Length; i++)
            pixels[i] = new Color32((byte)(i * 30), (byte)(200 - i * 20), (byte)(i * 7), 255);
        source.SetPixels32(pixels);
        source.Apply();
        byte[] png = source.EncodeToPNG();
        Say("png " + (png != null && png.Length > 8 && png[1] == (byte)'P' && png[2] == (byte)'N' && png[3] == (byte)'G'));

        Texture2D copy = new Texture2D(1, 1);
        Say("loaded " + copy.LoadImage(png) + " " + copy.width + "x" + copy.height + " format " + copy.format);
        Color32[] back = copy.GetPixels32();
        Say("pixel 0 " + F(back[0]));
        Say("pixel 7 " + F(back[7]));
        bool same = back.Length == pixels.Length;
        for (int i = 0; same && i < back.Length; i++)
            same = back[i].r == pixels[i].r && back[i].g == pixels[i].g && back[i].b == pixels[i].b && back[i].a == pixels[i].a;
        Say("round trip " + same);

        RenderTexture target = new RenderTexture(128, 64, 16);
        Say("render texture " + target.width + "x" + target.height + " depth " + target.depth + " created " + target.Create());
        target.Release();

        // The values of the level the player started at; then the level itself, clamped and saved.
        QualitySettings.shadowCascades = 3;
        QualitySettings.maxQueuedFrames = 25;
        QualitySettings.antiAliasing = 3;
        Say("quality cascades " + QualitySettings.shadowCascades + " queued " + QualitySettings.maxQueuedFrames +
            " antialiasing " + QualitySettings.antiAliasing);
        QualitySettings.currentLevel = 9;
        Say("quality level " + QualitySettings.currentLevel + " saved " + PlayerPrefs.GetInt("TalmarGraphicsQuality", -1));
        Application.Quit();
    }
}
