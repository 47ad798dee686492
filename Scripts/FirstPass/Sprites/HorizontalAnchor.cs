using TalmarEngine;

// The horizontal reference of a screen placement.
public enum HorizontalAnchor { Free = 0, LeftEdge = 1, RightEdge = 2, ScreenMiddle = 3, FromObject = 4 }
