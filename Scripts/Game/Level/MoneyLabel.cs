using TalmarEngine;

// The credits label of a level (the object with the money-label tag): purchases with credits show
// the new balance on it.
public static class MoneyLabel
{
    public static void Show(float balance)
    {
        GameObject label = GameObject.FindWithTag(GameTags.MoneyLabelTag);
        SpriteText text = label ? label.GetComponent<SpriteText>() : null;
        if (text)
            text.Text = GamePrefs.CreditsText(balance);
    }
}
