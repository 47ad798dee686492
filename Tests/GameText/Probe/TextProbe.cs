using TalmarEngine;

// Puts two labels in the game's kit font before the fixture's UI camera, pixel-perfect: a score in
// the top-left corner and, below it at the right edge, a two-line, right-justified label with one
// colour tag. It logs what each shows and its widths: the font's own (font pixels) and the one measured
// on screen, which agree when one font pixel covers one screen pixel.
public class TextProbe : MonoBehaviour
{
    public TextAsset font;
    public Material material;

    void Start()
    {
        Camera ui = null;
        GameObject eye = GameObject.Find("UICamera");
        if (eye != null)
            ui = (Camera)eye.GetComponent(typeof(Camera));
        if (ui == null || font == null || material == null)
        {
            Debug.Log("TextProbe: missing " + (ui == null ? "the UI camera" : font == null ? "the font" : "the material"));
            return;
        }
        SpriteText score = Label("ScoreLabel", ui, new Vector3(12f, ui.pixelHeight - 12f, 1f));
        score.Text = "SCORE 120";
        Report(score);

        SpriteText best = Label("BestLabel", ui, new Vector3(ui.pixelWidth - 12f, ui.pixelHeight - 64f, 1f));
        best.BlockAnchor = SpriteText.BLOCK_ANCHOR.TopRight;
        best.Justify = SpriteText.LINE_JUSTIFY.Right;
        best.Text = "BEST [#FFC830]4500\nWAVE 3";
        Report(best);
    }

    SpriteText Label(string name, Camera ui, Vector3 screenPoint)
    {
        var go = new GameObject(name);
        go.layer = ui.gameObject.layer;
        go.transform.position = ui.ScreenToWorldPoint(screenPoint);
        go.transform.rotation = ui.transform.rotation;
        go.AddComponent(typeof(MeshFilter));
        go.AddComponent(typeof(MeshRenderer));
        var label = (SpriteText)go.AddComponent(typeof(SpriteText));
        label.matchScreenPixels = true;
        label.SetFont(font, material);
        label.ViewCamera = ui;
        return label;
    }

    void Report(SpriteText label)
    {
        string[] lines = label.ShownText.Split('\n');
        string widths = "";
        foreach (string line in lines)
            widths += " " + Mathf.RoundToInt(label.bitmapFont.MeasureWidth(line)) + "/" +
                      Mathf.RoundToInt(label.MeasureScreenWidth(line));
        Debug.Log("TextProbe " + label.name + ": \"" + label.ShownText.Replace("\n", "|") + "\" in " +
                  label.bitmapFont.faceName + " " + label.bitmapFont.PixelSize + " px, " + lines.Length +
                  " line(s), widths (font/screen px):" + widths + ", block " + Mathf.RoundToInt(label.BlockScreenWidth()) + " px");
    }
}
