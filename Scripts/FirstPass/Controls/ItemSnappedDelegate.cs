using TalmarEngine;

// A scrolling list starts scrolling to an item.
public delegate void ItemSnappedDelegate(IUIListObject item);
