using TalmarEngine;

// A running property animation of the kit: its timing, repeats, handlers and easing, stepped by
// the animation runner and kept in the runner's lists through its own links.
[ContractShell]
public abstract class VexAnimation : ILinkable<VexAnimation>
{
    public enum ANIM_TYPE
    {
        ClipBlend = 0, SpriteColor = 1, MaterialColor = 2, TextColor = 3, LocalPosition = 4,
        PositionKick = 5, PositionJitter = 6, PositionWave = 7, PositionSway = 8, LocalScale = 9,
        ScaleKick = 10, LocalRotation = 11, RotationKick = 12, RotationSway = 13, RotationWave = 14,
        AudioVolume = 15, AudioPitch = 16, ScreenPosition = 17, SpriteAlpha = 18, TextAlpha = 19
    }

    public enum VALUE_MODE { Relative = 0, Absolute = 1, Explicit = 2 }

    public enum EASE_CURVE
    {
        Linear = 0,
        InBack = 1,
        OutBack = 2,
        InOutBack = 3,
        OutInBack = 4,
        InBounce = 5,
        OutBounce = 6,
        InOutBounce = 7,
        OutInBounce = 8,
        InCirc = 9,
        OutCirc = 10,
        InOutCirc = 11,
        OutInCirc = 12,
        InCubic = 13,
        OutCubic = 14,
        InOutCubic = 15,
        OutInCubic = 16,
        InElastic = 17,
        OutElastic = 18,
        InOutElastic = 19,
        OutInElastic = 20,
        InExpo = 21,
        OutExpo = 22,
        InOutExpo = 23,
        OutInExpo = 24,
        InQuad = 25,
        OutQuad = 26,
        InOutQuad = 27,
        OutInQuad = 28,
        InQuart = 29,
        OutQuart = 30,
        InOutQuart = 31,
        OutInQuart = 32,
        InQuint = 33,
        OutQuint = 34,
        InOutQuint = 35,
        OutInQuint = 36,
        InSine = 37,
        OutSine = 38,
        InOutSine = 39,
        OutInSine = 40,
        Spring = 41
    }

    public object data;
    public AnimEventHandler completedHandler;
    public AnimEventHandler startedHandler;
    public EasingFunction easing;
    public VexAnimation prevLink;
    public VexAnimation nextLink;
    public ANIM_TYPE type;
    public bool pingPong = true;
    public bool delayEachCycle;
    public bool resetEachCycle;
    public bool running;
    public bool paused;
    public VALUE_MODE mode = VALUE_MODE.Relative;
    public float direction = 1f;
    public float elapsed;
    public float waitLeft;
    public float delay;
    public float duration;
    public float cycleLength;

    // Virtual slots, in slot order.
    public virtual VexAnimation Prev
    {
        get { return ContractShellAttribute.NotBuilt<VexAnimation>("VexAnimation.Prev"); }
        set { ContractShellAttribute.NotBuilt("VexAnimation.Prev"); }
    }

    public virtual VexAnimation Next
    {
        get { return ContractShellAttribute.NotBuilt<VexAnimation>("VexAnimation.Next"); }
        set { ContractShellAttribute.NotBuilt("VexAnimation.Next"); }
    }

    public virtual void OnDelayElapsed() { ContractShellAttribute.NotBuilt("VexAnimation.OnDelayElapsed"); }
    public abstract object GetSubject();
    public virtual void OnCycleRestart() { ContractShellAttribute.NotBuilt("VexAnimation.OnCycleRestart"); }
    public virtual void End() { ContractShellAttribute.NotBuilt("VexAnimation.End"); }
    public virtual void Stop() { ContractShellAttribute.NotBuilt("VexAnimation.Stop"); }
    public virtual bool Step(float dt) { return ContractShellAttribute.NotBuilt<bool>("VexAnimation.Step"); }
    public abstract void ApplyValue();
    public abstract bool Begin(GameObject subject, AnimSettings settings);

    public object Data
    {
        get { return ContractShellAttribute.NotBuilt<object>("VexAnimation.Data"); }
        set { ContractShellAttribute.NotBuilt("VexAnimation.Data"); }
    }

    public AnimEventHandler CompletedHandler
    {
        get { return ContractShellAttribute.NotBuilt<AnimEventHandler>("VexAnimation.CompletedHandler"); }
        set { ContractShellAttribute.NotBuilt("VexAnimation.CompletedHandler"); }
    }

    public AnimEventHandler StartedHandler
    {
        get { return ContractShellAttribute.NotBuilt<AnimEventHandler>("VexAnimation.StartedHandler"); }
        set { ContractShellAttribute.NotBuilt("VexAnimation.StartedHandler"); }
    }

    public bool Paused
    {
        get { return ContractShellAttribute.NotBuilt<bool>("VexAnimation.Paused"); }
        set { ContractShellAttribute.NotBuilt("VexAnimation.Paused"); }
    }

    public VALUE_MODE Mode { get { return ContractShellAttribute.NotBuilt<VALUE_MODE>("VexAnimation.Mode"); } }
    public float Duration { get { return ContractShellAttribute.NotBuilt<float>("VexAnimation.Duration"); } }
    public float WaitLeft { get { return ContractShellAttribute.NotBuilt<float>("VexAnimation.WaitLeft"); } }
    public void Finish() { ContractShellAttribute.NotBuilt("VexAnimation.Finish"); }
    public void StopAtEnd() { ContractShellAttribute.NotBuilt("VexAnimation.StopAtEnd"); }
    public void Discard() { ContractShellAttribute.NotBuilt("VexAnimation.Discard"); }
    public void ResetTiming() { ContractShellAttribute.NotBuilt("VexAnimation.ResetTiming"); }
    public void ResetDefaults() { ContractShellAttribute.NotBuilt("VexAnimation.ResetDefaults"); }
    public void ClearHandlers() { ContractShellAttribute.NotBuilt("VexAnimation.ClearHandlers"); }

    // Easing curves: pure functions of (time t, start b, delta c, duration d), b at t = 0 and b + c at
    // t = d for the curves that end exactly. They hold no state and allocate nothing; a duration of 0
    // is the caller's to avoid (an animation of no length ends at once and writes its end value).
    const float Pi = 3.14159265f;
    const float TwoPi = 6.2831853f;
    const float HalfPi = 1.57079633f;
    const float DefaultOvershoot = 1.70158f;
    const float DefaultPeriodShare = 0.3f;

    // A new delegate for the curve; a value outside the enumeration gives Linear. Callers take it
    // once per animation start.
    public static EasingFunction GetEasing(EASE_CURVE curve)
    {
        switch (curve)
        {
            case EASE_CURVE.InBack: return InBack;
            case EASE_CURVE.OutBack: return OutBack;
            case EASE_CURVE.InOutBack: return InOutBack;
            case EASE_CURVE.OutInBack: return OutInBack;
            case EASE_CURVE.InBounce: return InBounce;
            case EASE_CURVE.OutBounce: return OutBounce;
            case EASE_CURVE.InOutBounce: return InOutBounce;
            case EASE_CURVE.OutInBounce: return OutInBounce;
            case EASE_CURVE.InCirc: return InCirc;
            case EASE_CURVE.OutCirc: return OutCirc;
            case EASE_CURVE.InOutCirc: return InOutCirc;
            case EASE_CURVE.OutInCirc: return OutInCirc;
            case EASE_CURVE.InCubic: return InCubic;
            case EASE_CURVE.OutCubic: return OutCubic;
            case EASE_CURVE.InOutCubic: return InOutCubic;
            case EASE_CURVE.OutInCubic: return OutInCubic;
            case EASE_CURVE.InElastic: return InElastic;
            case EASE_CURVE.OutElastic: return OutElastic;
            case EASE_CURVE.InOutElastic: return InOutElastic;
            case EASE_CURVE.OutInElastic: return OutInElastic;
            case EASE_CURVE.InExpo: return InExpo;
            case EASE_CURVE.OutExpo: return OutExpo;
            case EASE_CURVE.InOutExpo: return InOutExpo;
            case EASE_CURVE.OutInExpo: return OutInExpo;
            case EASE_CURVE.InQuad: return InQuad;
            case EASE_CURVE.OutQuad: return OutQuad;
            case EASE_CURVE.InOutQuad: return InOutQuad;
            case EASE_CURVE.OutInQuad: return OutInQuad;
            case EASE_CURVE.InQuart: return InQuart;
            case EASE_CURVE.OutQuart: return OutQuart;
            case EASE_CURVE.InOutQuart: return InOutQuart;
            case EASE_CURVE.OutInQuart: return OutInQuart;
            case EASE_CURVE.InQuint: return InQuint;
            case EASE_CURVE.OutQuint: return OutQuint;
            case EASE_CURVE.InOutQuint: return InOutQuint;
            case EASE_CURVE.OutInQuint: return OutInQuint;
            case EASE_CURVE.InSine: return InSine;
            case EASE_CURVE.OutSine: return OutSine;
            case EASE_CURVE.InOutSine: return InOutSine;
            case EASE_CURVE.OutInSine: return OutInSine;
            case EASE_CURVE.Spring: return Spring;
            default: return Linear;
        }
    }

    // The kicks' decaying oscillation over a fraction t of 0 … 1; at rest at both ends.
    public static float KickCurve(float amplitude, float t)
    {
        if (t == 0f || t == 1f)
            return 0f;
        return amplitude * Mathf.Pow(2f, -10f * t) * Mathf.Sin(TwoPi * t / 0.3f);
    }

    public static float Linear(float t, float b, float c, float d) { return c * t / d + b; }

    // Back: overshoots by s before settling.
    public static float InBack(float t, float b, float c, float d) { return InBack(t, b, c, d, DefaultOvershoot); }

    public static float InBack(float t, float b, float c, float d, float s)
    {
        float u = t / d;
        return c * u * u * ((s + 1f) * u - s) + b;
    }

    public static float OutBack(float t, float b, float c, float d) { return OutBack(t, b, c, d, DefaultOvershoot); }

    public static float OutBack(float t, float b, float c, float d, float s)
    {
        float u = t / d - 1f;
        return c * (u * u * ((s + 1f) * u + s) + 1f) + b;
    }

    public static float InOutBack(float t, float b, float c, float d) { return InOutBack(t, b, c, d, DefaultOvershoot); }

    public static float InOutBack(float t, float b, float c, float d, float s)
    {
        float k = s * 1.525f;
        float u = t / (d / 2f);
        if (u < 1f)
            return c / 2f * (u * u * ((k + 1f) * u - k)) + b;
        float v = u - 2f;
        return c / 2f * (v * v * ((k + 1f) * v + k) + 2f) + b;
    }

    public static float OutInBack(float t, float b, float c, float d) { return OutInBack(t, b, c, d, DefaultOvershoot); }

    public static float OutInBack(float t, float b, float c, float d, float s)
    {
        if (t < d / 2f)
            return OutBack(t * 2f, b, c / 2f, d, s);
        return InBack(t * 2f - d, b + c / 2f, c / 2f, d, s);
    }

    // Bounce.
    public static float InBounce(float t, float b, float c, float d) { return c - OutBounce(d - t, 0f, c, d) + b; }

    public static float OutBounce(float t, float b, float c, float d)
    {
        float u = t / d;
        if (u < 1f / 2.75f)
            return c * (7.5625f * u * u) + b;
        if (u < 2f / 2.75f)
        {
            float v = u - 1.5f / 2.75f;
            return c * (7.5625f * v * v + 0.75f) + b;
        }
        if (u < 2.5f / 2.75f)
        {
            float v = u - 2.25f / 2.75f;
            return c * (7.5625f * v * v + 0.9375f) + b;
        }
        float w = u - 2.625f / 2.75f;
        return c * (7.5625f * w * w + 0.984375f) + b;
    }

    public static float InOutBounce(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return InBounce(t * 2f, 0f, c, d) * 0.5f + b;
        return OutBounce(t * 2f - d, 0f, c, d) * 0.5f + c * 0.5f + b;
    }

    public static float OutInBounce(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutBounce(t * 2f, b, c / 2f, d);
        return InBounce(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Circular.
    public static float InCirc(float t, float b, float c, float d)
    {
        float u = t / d;
        return -c * (Mathf.Sqrt(1f - u * u) - 1f) + b;
    }

    public static float OutCirc(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return c * Mathf.Sqrt(1f - u * u) + b;
    }

    public static float InOutCirc(float t, float b, float c, float d)
    {
        float u = t / (d / 2f);
        if (u < 1f)
            return -c / 2f * (Mathf.Sqrt(1f - u * u) - 1f) + b;
        float v = u - 2f;
        return c / 2f * (Mathf.Sqrt(1f - v * v) + 1f) + b;
    }

    public static float OutInCirc(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutCirc(t * 2f, b, c / 2f, d);
        return InCirc(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Cubic.
    public static float InCubic(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u * u + b;
    }

    public static float OutCubic(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return c * (u * u * u + 1f) + b;
    }

    public static float InOutCubic(float t, float b, float c, float d)
    {
        float u = t / (d / 2f);
        if (u < 1f)
            return c / 2f * u * u * u + b;
        float v = u - 2f;
        return c / 2f * (v * v * v + 2f) + b;
    }

    public static float OutInCubic(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutCubic(t * 2f, b, c / 2f, d);
        return InCubic(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Elastic: amplitude a (0 takes the delta) and period p.
    public static float InElastic(float t, float b, float c, float d) { return InElastic(t, b, c, d, 0f, d * DefaultPeriodShare); }

    public static float InElastic(float t, float b, float c, float d, float a, float p)
    {
        if (t == 0f || c == 0f)
            return b;
        float u = t / d;
        if (u == 1f)
            return b + c;
        float s = ElasticPhase(c, ref a, p);
        float v = u - 1f;
        return -(a * Mathf.Pow(2f, 10f * v) * Mathf.Sin((v * d - s) * TwoPi / p)) + b;
    }

    public static float OutElastic(float t, float b, float c, float d) { return OutElastic(t, b, c, d, 0f, d * DefaultPeriodShare); }

    public static float OutElastic(float t, float b, float c, float d, float a, float p)
    {
        if (t == 0f || c == 0f)
            return b;
        float u = t / d;
        if (u == 1f)
            return b + c;
        float s = ElasticPhase(c, ref a, p);
        return a * Mathf.Pow(2f, -10f * u) * Mathf.Sin((u * d - s) * TwoPi / p) + c + b;
    }

    public static float InOutElastic(float t, float b, float c, float d) { return InOutElastic(t, b, c, d, 0f, d * (DefaultPeriodShare * 1.5f)); }

    public static float InOutElastic(float t, float b, float c, float d, float a, float p)
    {
        if (t == 0f || c == 0f)
            return b;
        float u = t / (d / 2f);
        if (u == 2f)
            return b + c;
        float s = ElasticPhase(c, ref a, p);
        float v = u - 1f;
        if (u < 1f)
            return -0.5f * a * Mathf.Pow(2f, 10f * v) * Mathf.Sin((v * d - s) * TwoPi / p) + b;
        return 0.5f * a * Mathf.Pow(2f, -10f * v) * Mathf.Sin((v * d - s) * TwoPi / p) + c + b;
    }

    public static float OutInElastic(float t, float b, float c, float d) { return OutInElastic(t, b, c, d, 0f, d * DefaultPeriodShare); }

    public static float OutInElastic(float t, float b, float c, float d, float a, float p)
    {
        if (t < d / 2f)
            return OutElastic(t * 2f, b, c / 2f, d, a, p);
        return InElastic(t * 2f - d, b + c / 2f, c / 2f, d, a, p);
    }

    // The phase shift of the elastic curves; an amplitude below the delta is raised to it.
    static float ElasticPhase(float c, ref float a, float p)
    {
        if (Mathf.Abs(c) <= a)
            return p / TwoPi * Mathf.Asin(c / a);
        a = c;
        return p / 4f;
    }

    // Exponential: no special case at the ends (b + c/1024 at the start of InExpo, and so on).
    public static float InExpo(float t, float b, float c, float d) { return c * Mathf.Pow(2f, 10f * (t / d - 1f)) + b; }
    public static float OutExpo(float t, float b, float c, float d) { return c * (1f - Mathf.Pow(2f, -10f * t / d)) + b; }

    public static float InOutExpo(float t, float b, float c, float d)
    {
        float u = t / (d / 2f);
        if (u < 1f)
            return c / 2f * Mathf.Pow(2f, 10f * (u - 1f)) + b;
        return c / 2f * (2f - Mathf.Pow(2f, -10f * (u - 1f))) + b;
    }

    public static float OutInExpo(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutExpo(t * 2f, b, c / 2f, d);
        return InExpo(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Quadratic.
    public static float InQuad(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u + b;
    }

    public static float OutQuad(float t, float b, float c, float d)
    {
        float u = t / d;
        return -c * u * (u - 2f) + b;
    }

    public static float InOutQuad(float t, float b, float c, float d)
    {
        float u = t / (d / 2f);
        if (u < 1f)
            return c / 2f * u * u + b;
        float v = u - 1f;
        return -c / 2f * (v * (v - 2f) - 1f) + b;
    }

    public static float OutInQuad(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutQuad(t * 2f, b, c / 2f, d);
        return InQuad(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Quartic.
    public static float InQuart(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u * u * u + b;
    }

    public static float OutQuart(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return -c * (u * u * u * u - 1f) + b;
    }

    public static float InOutQuart(float t, float b, float c, float d)
    {
        float u = t / (d / 2f);
        if (u < 1f)
            return c / 2f * u * u * u * u + b;
        float v = u - 2f;
        return -c / 2f * (v * v * v * v - 2f) + b;
    }

    public static float OutInQuart(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutQuart(t * 2f, b, c / 2f, d);
        return InQuart(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Quintic.
    public static float InQuint(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u * u * u * u + b;
    }

    public static float OutQuint(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return c * (u * u * u * u * u + 1f) + b;
    }

    public static float InOutQuint(float t, float b, float c, float d)
    {
        float u = t / (d / 2f);
        if (u < 1f)
            return c / 2f * u * u * u * u * u + b;
        float v = u - 2f;
        return c / 2f * (v * v * v * v * v + 2f) + b;
    }

    public static float OutInQuint(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutQuint(t * 2f, b, c / 2f, d);
        return InQuint(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Sinusoidal.
    public static float InSine(float t, float b, float c, float d) { return -c * Mathf.Cos(t / d * HalfPi) + c + b; }
    public static float OutSine(float t, float b, float c, float d) { return c * Mathf.Sin(t / d * HalfPi) + b; }
    public static float InOutSine(float t, float b, float c, float d) { return -c / 2f * (Mathf.Cos(Pi * t / d) - 1f) + b; }

    public static float OutInSine(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return OutSine(t * 2f, b, c / 2f, d);
        return InSine(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // A spring that overshoots and settles; its fraction is held to 0 … 1.
    public static float Spring(float t, float b, float c, float d)
    {
        float v = Mathf.Clamp(t / d, 0f, 1f);
        float w = Mathf.Sin(v * Pi * (0.2f + 2.5f * v * v * v)) * Mathf.Pow(1f - v, 2.2f) + v;
        return b + c * w * (1f + 1.2f * (1f - v));
    }
}
