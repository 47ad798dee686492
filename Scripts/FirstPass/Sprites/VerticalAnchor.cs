using TalmarEngine;

// The vertical reference of a screen placement.
public enum VerticalAnchor { Free = 0, TopEdge = 1, BottomEdge = 2, ScreenMiddle = 3, FromObject = 4 }
