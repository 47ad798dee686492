using TalmarEngine;

// Defaults of the tween library, shared by every tween.
public static class TweenDefaults
{
    public static float duration = 1.0f;
    public static float startDelay = 0.0f;
    public static int colorSlot = 0;
    public static int curve = (int)TweenCurve.ExponentialOut;
    public static bool localCoords = false;
    public static Space coordinateSpace = Space.Self;
    public static bool realClock = false;
    public static Color pathColor = Color.white;
    public static float updateFactor = 0.05f;
    public static float updateDuration = 1f * updateFactor;
    public static int fadeDepth = 999999;
    public static float aheadFraction = 0.05f;
    public static Vector3 upAxis = new Vector3(0f, 1f, 0f);
}
