using TalmarEngine;

// Told that a transition completed.
public delegate void TransitionDelegate(VexTransition transition);
