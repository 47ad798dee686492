using TalmarEngine;

// The axis along which a scrolling list lines up its items.
public enum ListOrientation { Horizontal = 0, Vertical = 1 }
