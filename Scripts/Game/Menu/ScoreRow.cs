using System.Globalization;
using TalmarEngine;

// Names the three labels of a score-list row.
public class ScoreRow : MonoBehaviour
{
    public GameObject nameLabel;
    public GameObject detailLabel;
    public GameObject rankLabel;

    public void Clear()
    {
        SetName("");
        SetDetail("");
        SetRank(-1);
    }

    public void SetName(string text) { SetLabel(nameLabel, text); }

    public void SetDetail(string text) { SetLabel(detailLabel, text); }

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
