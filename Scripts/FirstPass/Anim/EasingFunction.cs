using TalmarEngine;

// An easing curve: the value at a time, from a start, a delta and a duration.
public delegate float EasingFunction(float time, float start, float delta, float duration);
