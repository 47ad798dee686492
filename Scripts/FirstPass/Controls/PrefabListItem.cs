using TalmarEngine;

// A prefab a scrolling list instantiates as an item at start, with its text.
[System.Serializable]
public class PrefabListItem
{
    public GameObject item;
    public string itemText;
}
