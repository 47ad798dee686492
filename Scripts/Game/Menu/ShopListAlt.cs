using TalmarEngine;

// The shop list of the store's other item array, on the page behind MORE; it builds and sells as
// ShopList does.
public class ShopListAlt : ShopList
{
    protected override GameObject[] Items(GamePrefs prefs) { return prefs.itemObjects; }
    protected override bool ShowsBehindMore { get { return true; } }
}
