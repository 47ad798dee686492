// An easing function: from at t = 0, to at t = 1.
public delegate float CurveFunction(float from, float to, float t);
