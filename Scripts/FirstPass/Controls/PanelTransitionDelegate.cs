using TalmarEngine;

// A panel's transition completed.
public delegate void PanelTransitionDelegate(UIPanelBase panel, VexTransition transition);
