using System.Globalization;
using TalmarEngine;

// Names the three labels of a score-list row. A name is drawn no wider than nameWidth and the
// statistics no wider than detailWidth (the row's units; 0: unbounded), the room between the rank
// and the row's right edge: a longer text is cut at its end rather than running off the row.
public class ScoreRow : MonoBehaviour
{
    public GameObject nameLabel;
    public GameObject detailLabel;
    public GameObject rankLabel;
    public float nameWidth = 0.46f;
    public float detailWidth;

    public void Clear()
    {
        SetName("");
        SetDetail("");
        SetRank(-1);
    }

    public void SetName(string text) { SetLabel(nameLabel, Fitted(nameLabel, text, nameWidth)); }

    // The longest start of the text the label draws within the width (a surrogate pair kept whole).
    public static string Fitted(GameObject label, string text, float width)
    {
        var sprite = label != null ? (SpriteText)label.GetComponent(typeof(SpriteText)) : null;
        if (width <= 0f || sprite == null || string.IsNullOrEmpty(text) || sprite.MeasureWidth(text) <= width)
            return text;
        int fits = 0;
        int tooLong = text.Length;
        while (tooLong - fits > 1)
        {
            int middle = (fits + tooLong) / 2;
            if (sprite.MeasureWidth(text.Substring(0, middle)) <= width)
                fits = middle;
            else
                tooLong = middle;
        }
        if (fits > 0 && char.IsHighSurrogate(text[fits - 1]))
            fits--;
        return text.Substring(0, fits);
    }

    public void SetDetail(string text) { SetLabel(detailLabel, Fitted(detailLabel, text, detailWidth)); }

    // The rank as a decimal number; a negative rank leaves the label empty.
    public void SetRank(int rank)
    {
        SetLabel(rankLabel, rank >= 0 ? rank.ToString(CultureInfo.InvariantCulture) : "");
    }

    public static void SetLabel(GameObject label, string text)
    {
        if (label == null)
            return;
        var sprite = (SpriteText)label.GetComponent(typeof(SpriteText));
        if (sprite != null)
            sprite.Text = text;
    }

    public static string LabelText(GameObject label)
    {
        var sprite = label ? (SpriteText)label.GetComponent(typeof(SpriteText)) : null;
        return sprite != null ? sprite.Text : null;
    }
}
