using TalmarEngine;

// The direction of travel of a panel manager.
public enum PanelDirection { Forwards = 0, Backwards = 1, Auto = 2 }
