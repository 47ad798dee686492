using TalmarEngine;

// The order in which a scrolling list lines up its items.
public enum ListDirection { Forward = 0, Reverse = 1 }
