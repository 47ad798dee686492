using TalmarEngine;

// The four mode transitions of a panel, also their positions in its transition list.
public enum PanelTransition { BringInForward = 0, BringInBack = 1, DismissForward = 2, DismissBack = 3 }
