using TalmarEngine;

// Where an item sits across a scrolling list's axis.
public enum ItemAlignment { TopOrLeft = 0, Center = 1, BottomOrRight = 2 }
