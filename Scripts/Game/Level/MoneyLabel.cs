using System.Globalization;
using TalmarEngine;

// The credits label of a level (the object with the money-label tag): purchases with credits show
// the new balance on it, after its name. Text is the one form of money on screen, credits (which
// may hold a fraction, 2.5) and cash alike, written the same in every culture.
public static class MoneyLabel
{
    public static void Show(float balance)
    {
        GameObject label = GameObject.FindWithTag(GameTags.MoneyLabelTag);
        SpriteText text = label ? label.GetComponent<SpriteText>() : null;
        if (text)
            text.Text = CreditsText(balance);
    }

    public static string Text(float credits) { return credits.ToString(CultureInfo.InvariantCulture); }
    public static string Text(int cash) { return cash.ToString(CultureInfo.InvariantCulture); }

    // The balance after its name, so the menu's and the HUD's label says what the number is.
    public static string CreditsText(float credits) { return GameTexts.CreditsLabelPrefix + Text(credits); }
}
