using TalmarEngine;

// The easing curves: from at t = 0, to at t = 1. A tween's curve is chosen by its number.
public partial class Tweener
{
    // The curve functions in TweenCurve order; Impulse, the last member, has none (the kicks compute
    // their own motion).
    static readonly System.Func<Tweener, CurveFunction>[] s_Curves =
    {
        t => t.QuadraticIn, t => t.QuadraticOut, t => t.QuadraticInOut,
        t => t.CubicIn, t => t.CubicOut, t => t.CubicInOut,
        t => t.QuarticIn, t => t.QuarticOut, t => t.QuarticInOut,
        t => t.QuinticIn, t => t.QuinticOut, t => t.QuinticInOut,
        t => t.SineIn, t => t.SineOut, t => t.SineInOut,
        t => t.ExponentialIn, t => t.ExponentialOut, t => t.ExponentialInOut,
        t => t.CircularIn, t => t.CircularOut, t => t.CircularInOut,
        t => t.Linear, t => t.DampedWobble, t => t.BounceOut,
        t => t.BackIn, t => t.BackOut, t => t.BackInOut, t => t.ElasticOut,
    };

    public void SelectCurve()
    {
        curveFunction = curveType >= 0 && curveType < s_Curves.Length ? s_Curves[curveType](this) : null;
    }

    const float HalfPi = 1.5707964f;
    const float Pi = 3.1415927f;
    const float TwoPi = 6.2831855f;

    public float QuadraticIn(float from, float to, float t) { to -= from; return to * t * t + from; }
    public float QuadraticOut(float from, float to, float t) { to -= from; return -to * t * (t - 2f) + from; }
    public float QuadraticInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t + from;
        t--;
        return -to / 2f * (t * (t - 2f) - 1f) + from;
    }
    public float CubicIn(float from, float to, float t) { to -= from; return to * t * t * t + from; }
    public float CubicOut(float from, float to, float t) { t--; to -= from; return to * (t * t * t + 1f) + from; }
    public float CubicInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t * t + from;
        t -= 2f;
        return to / 2f * (t * t * t + 2f) + from;
    }
    public float QuarticIn(float from, float to, float t) { to -= from; return to * t * t * t * t + from; }
    public float QuarticOut(float from, float to, float t) { t--; to -= from; return -to * (t * t * t * t - 1f) + from; }
    public float QuarticInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t * t * t + from;
        t -= 2f;
        return -to / 2f * (t * t * t * t - 2f) + from;
    }
    public float QuinticIn(float from, float to, float t) { to -= from; return to * t * t * t * t * t + from; }
    public float QuinticOut(float from, float to, float t) { t--; to -= from; return to * (t * t * t * t * t + 1f) + from; }
    public float QuinticInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t * t * t * t + from;
        t -= 2f;
        return to / 2f * (t * t * t * t * t + 2f) + from;
    }
    public float SineIn(float from, float to, float t) { to -= from; return -to * Mathf.Cos(t * HalfPi) + to + from; }
    public float SineOut(float from, float to, float t) { to -= from; return to * Mathf.Sin(t * HalfPi) + from; }
    public float SineInOut(float from, float to, float t) { to -= from; return -to / 2f * (Mathf.Cos(Pi * t) - 1f) + from; }
    public float ExponentialIn(float from, float to, float t) { to -= from; return to * Mathf.Pow(2f, 10f * (t - 1f)) + from; }
    public float ExponentialOut(float from, float to, float t) { to -= from; return to * (-Mathf.Pow(2f, -10f * t) + 1f) + from; }
    public float ExponentialInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * Mathf.Pow(2f, 10f * (t - 1f)) + from;
        t--;
        return to / 2f * (-Mathf.Pow(2f, -10f * t) + 2f) + from;
    }
    public float CircularIn(float from, float to, float t) { to -= from; return -to * (Mathf.Sqrt(1f - t * t) - 1f) + from; }
    public float CircularOut(float from, float to, float t) { t--; to -= from; return to * Mathf.Sqrt(1f - t * t) + from; }
    public float CircularInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return -to / 2f * (Mathf.Sqrt(1f - t * t) - 1f) + from;
        t -= 2f;
        return to / 2f * (Mathf.Sqrt(1f - t * t) + 1f) + from;
    }
    public float Linear(float from, float to, float t) { return Mathf.Lerp(from, to, t); }
    public float DampedWobble(float from, float to, float t)
    {
        t = Mathf.Clamp01(t);
        t = (Mathf.Sin(t * Pi * (0.2f + 2.5f * t * t * t)) * Mathf.Pow(1f - t, 2.2f) + t) * (1f + 1.2f * (1f - t));
        return from + (to - from) * t;
    }
    public float BounceOut(float from, float to, float t)
    {
        to -= from;
        if (t < 1f / 2.75f)
            return to * (7.5625f * t * t) + from;
        if (t < 2f / 2.75f)
        {
            t -= 1.5f / 2.75f;
            return to * (7.5625f * t * t + 0.75f) + from;
        }
        if ((double)t < 2.5 / 2.75)
        {
            t -= 2.25f / 2.75f;
            return to * (7.5625f * t * t + 0.9375f) + from;
        }
        t -= 2.625f / 2.75f;
        return to * (7.5625f * t * t + 0.984375f) + from;
    }
    public float BackIn(float from, float to, float t)
    {
        to -= from; float s = 1.70158f;
        return to * t * t * ((s + 1f) * t - s) + from;
    }
    public float BackOut(float from, float to, float t)
    {
        float s = 1.70158f; to -= from; t = t - 1f;
        return to * (t * t * ((s + 1f) * t + s) + 1f) + from;
    }
    public float BackInOut(float from, float to, float t)
    {
        float s = 1.70158f * 1.525f; to -= from; t /= 0.5f;
        if (t < 1f) return to / 2f * (t * t * ((s + 1f) * t - s)) + from;
        t -= 2f;
        return to / 2f * (t * t * ((s + 1f) * t + s) + 2f) + from;
    }
    public float ElasticOut(float from, float to, float t)
    {
        to -= from;
        float p = 0.3f, s = p / 4f, a = to;
        if (t == 0f) return from;
        if (t == 1f) return from + to;
        return a * Mathf.Pow(2f, -10f * t) * Mathf.Sin((t - s) * TwoPi / p) + to + from;
    }
    public float AngleLerp(float from, float to, float t)
    {
        if (to - from < -180f) return from + (360f - from + to) * t;
        if (to - from > 180f) return from - (360f - to + from) * t;
        return from + (to - from) * t;
    }
    public float ImpulseWave(float amplitude, float t)
    {
        if (t == 0f || t == 1f) return 0f;
        return amplitude * Mathf.Pow(2f, -10f * t) * Mathf.Sin(t * TwoPi / 0.3f);
    }
}
