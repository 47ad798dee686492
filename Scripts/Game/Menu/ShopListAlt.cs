using TalmarEngine;

// The shop list of the store's other item array; it builds and sells as ShopList does.
public class ShopListAlt : ShopList
{
    protected override GameObject[] Items(GamePrefs prefs) { return prefs.itemObjects; }
}
