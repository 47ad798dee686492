using TalmarEngine;

// A running property animation of the kit: its timing, repeats, handlers and easing, stepped by
// the animation runner and kept in the runner's lists through its own links.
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

    // The notifications the transform kinds broadcast to the subject and its children after every
    // change they write (no receiver needed).
    public const string PositionChangedMessage = "OnAnimatedPositionChanged";
    public const string ScaleChangedMessage = "OnAnimatedScaleChanged";
    public const string RotationChangedMessage = "OnAnimatedRotationChanged";

    // The runner's bookkeeping: whether the animation sits in the active list (it stays there for a
    // moment after it finished, until the runner takes it out), whether it sits in a free list, and
    // the runner pass that last stepped it or in which it was added.
    [System.NonSerialized] internal bool inActiveList;
    [System.NonSerialized] internal bool inFreeList;
    [System.NonSerialized] internal int passStamp;

    static EasingFunction linearEasing;

    // Virtual slots, in slot order.
    public virtual VexAnimation Prev
    {
        get { return prevLink; }
        set { prevLink = value; }
    }

    public virtual VexAnimation Next
    {
        get { return nextLink; }
        set { nextLink = value; }
    }

    public virtual void OnDelayElapsed() { }
    public abstract object GetSubject();
    public virtual void OnCycleRestart() { }
    public virtual void End() { Finish(); }

    public virtual void Stop() { AnimationRunner.Instance.StopAnimation(this); }

    // Advances the animation by one frame's time step; false once it has ended (the runner then
    // takes it out of its list and recycles it).
    public virtual bool Step(float dt)
    {
        if (paused)
            return true;
        if (waitLeft > 0f)
        {
            // A wait that ends exactly with this step has run out too: otherwise, at 0, it would
            // never count as over and the started handler would never fire.
            waitLeft -= dt;
            if (waitLeft > 0f)
                return true;
            dt = -waitLeft;
            waitLeft = 0f;
            FireStarted();
            if (!running)
                return false;
            OnDelayElapsed();
        }

        elapsed += dt * direction;
        if (elapsed >= cycleLength || elapsed < 0f)
        {
            if (duration >= 0f)
            {
                End();
                return false;
            }
            if (pingPong)
            {
                if (elapsed >= cycleLength)
                {
                    direction = -1f;
                    elapsed = cycleLength - (elapsed - cycleLength);
                }
                else
                {
                    direction = 1f;
                    if (delayEachCycle && delay > 0f)
                    {
                        // Back at the start: hold there for the delay, then run forward again.
                        waitLeft = delay;
                        elapsed = 0f;
                    }
                    else
                    {
                        elapsed = -elapsed;
                        FireStarted();
                    }
                }
            }
            else
            {
                if (delayEachCycle && delay > 0f)
                    waitLeft = delay;
                else
                    FireStarted();
                if (!running)
                    return false;
                OnCycleRestart();
                elapsed -= cycleLength;
            }
            if (!running)
                return false;
            // A step longer than a whole cycle cannot carry the time past either end.
            if (elapsed < 0f)
                elapsed = 0f;
            else if (elapsed > cycleLength)
                elapsed = cycleLength;
        }

        ApplyValue();
        return running;
    }

    public abstract void ApplyValue();
    public abstract bool Begin(GameObject subject, AnimSettings settings);

    public object Data
    {
        get { return data; }
        set { data = value; }
    }

    public AnimEventHandler CompletedHandler
    {
        get { return completedHandler; }
        set { completedHandler = value; }
    }

    public AnimEventHandler StartedHandler
    {
        get { return startedHandler; }
        set { startedHandler = value; }
    }

    public bool Paused
    {
        get { return paused; }
        set { paused = running && value; }
    }

    public VALUE_MODE Mode { get { return mode; } }
    public float Duration { get { return duration; } }
    public float WaitLeft { get { return waitLeft; } }

    public void Finish()
    {
        running = false;
        paused = false;
        if (completedHandler != null)
            completedHandler(this);
    }

    public void StopAtEnd() { AnimationRunner.Instance.StopAnimation(this, true); }

    public void Discard()
    {
        running = false;
        ClearHandlers();
    }

    public void ResetTiming()
    {
        waitLeft = delay;
        if (waitLeft == 0f)
            FireStarted();
        cycleLength = Mathf.Abs(duration);
        direction = 1f;
        elapsed = 0f;
        paused = false;
    }

    public void ResetDefaults()
    {
        pingPong = true;
        resetEachCycle = false;
        data = null;
        completedHandler = null;
        startedHandler = null;
    }

    public void ClearHandlers()
    {
        completedHandler = null;
        startedHandler = null;
        data = null;
    }

    void FireStarted()
    {
        if (startedHandler != null)
            startedHandler(this);
    }

    // Helpers shared by the kinds.

    // A missing easing function moves linearly instead of failing at every step.
    protected static EasingFunction EasingOrLinear(EasingFunction easing)
    {
        if (easing != null)
            return easing;
        if (linearEasing == null)
            linearEasing = Linear;
        return linearEasing;
    }

    // The completed handler a transition element installs: its owner's ended call, or none.
    protected static AnimEventHandler OwnerHandler(AnimSettings settings)
    {
        VexTransition owner = settings.owner;
        return owner != null ? new AnimEventHandler(owner.OnAnimEnded) : null;
    }

    // Copies the repeat flags of a transition element into the animation.
    protected void TakeRepeatFlags(AnimSettings settings)
    {
        pingPong = settings.pingPong;
        resetEachCycle = settings.resetEachCycle;
        delayEachCycle = settings.delayEachCycle;
    }

    protected float Ease(float start, float delta)
    {
        return easing(elapsed, start, delta, cycleLength);
    }

    protected Vector3 Ease(Vector3 start, Vector3 delta)
    {
        return new Vector3(easing(elapsed, start.x, delta.x, cycleLength),
                           easing(elapsed, start.y, delta.y, cycleLength),
                           easing(elapsed, start.z, delta.z, cycleLength));
    }

    protected Color Ease(Color start, Color delta)
    {
        return new Color(easing(elapsed, start.r, delta.r, cycleLength),
                         easing(elapsed, start.g, delta.g, cycleLength),
                         easing(elapsed, start.b, delta.b, cycleLength),
                         easing(elapsed, start.a, delta.a, cycleLength));
    }

    // Stores the timing and handlers of a start and resets the clock (steps 4 and 5 of every start).
    protected void TakeTiming(EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        this.easing = EasingOrLinear(easing);
        this.duration = duration;
        this.delay = delay;
        this.startedHandler = startedHandler;
        this.completedHandler = completedHandler;
        ResetTiming();
    }

    // A relative repeat that restarts goes on from the end it reached, unless each cycle is reset.
    protected bool CarriesOn { get { return mode == VALUE_MODE.Relative && !resetEachCycle; } }

    // The clock part of a value kind's Restart: forward from the beginning, waiting the delay again
    // (no started handler here, and Paused stays as it is).
    protected void Rewind()
    {
        direction = 1f;
        elapsed = 0f;
        waitLeft = delay;
    }

    // Takes a pooled animation of a kind from the runner.
    protected static T Take<T>(ANIM_TYPE type) where T : VexAnimation
    {
        return (T)AnimationRunner.Instance.GetAnimation(type);
    }

    protected static void Broadcast(GameObject subject, string message)
    {
        if (subject != null)
            subject.BroadcastMessage(message, SendMessageOptions.DontRequireReceiver);
    }

    // The transform value a transform kind changes.
    protected enum TransformChannel { Position, Scale, Rotation }

    // The rotation is read and written as local Euler angles in degrees.
    protected static Vector3 ReadChannel(Transform target, TransformChannel channel)
    {
        switch (channel)
        {
            case TransformChannel.Scale: return target.localScale;
            case TransformChannel.Rotation: return target.localEulerAngles;
            default: return target.localPosition;
        }
    }

    // Sets the value without telling anyone (the start value an Explicit start shows at once).
    protected static void SetChannel(Transform target, TransformChannel channel, Vector3 value)
    {
        switch (channel)
        {
            case TransformChannel.Scale: target.localScale = value; break;
            case TransformChannel.Rotation: target.localEulerAngles = value; break;
            default: target.localPosition = value; break;
        }
    }

    // Writes the value and tells the subject and its children what changed.
    protected static void WriteChannel(GameObject subject, Transform target, TransformChannel channel, Vector3 value)
    {
        SetChannel(target, channel, value);
        switch (channel)
        {
            case TransformChannel.Scale: Broadcast(subject, ScaleChangedMessage); break;
            case TransformChannel.Rotation: Broadcast(subject, RotationChangedMessage); break;
            default: Broadcast(subject, PositionChangedMessage); break;
        }
    }

    // A negative input of the disturbances asks for a number drawn between 1 and its size.
    protected static float DrawIfNegative(float value)
    {
        return value < 0f ? Random.Range(1f, -value) : value;
    }

    protected static Vector3 DrawIfNegative(Vector3 value)
    {
        float x = DrawIfNegative(value.x);
        float y = DrawIfNegative(value.y);
        float z = DrawIfNegative(value.z);
        return new Vector3(x, y, z);
    }

    // A disturbance replaces the running one of its kind on the same subject: that one is ended
    // (writing its rest value) before the new one reads its own rest value.
    protected void EndRunningOfKind(GameObject subject)
    {
        AnimationRunner.Instance.StopSubject(subject, type, true, this);
    }

    // 2π as the disturbances' phase uses it.
    protected const float TwoPiSingle = 6.2831855f;

    // The timing part of a disturbance's start: no curve, no value mode.
    protected void BeginDisturbance(float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        mode = VALUE_MODE.Relative;
        this.duration = duration;
        this.delay = delay;
        this.startedHandler = startedHandler;
        this.completedHandler = completedHandler;
        ResetTiming();
        AnimationRunner.Instance.AddActive(this);
    }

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

    // The out-in curves run their out curve over the first half of the time and the first half of
    // the change, then their in curve over the rest: this turns (t, b, c) into the half's and
    // answers whether it is the first.
    static bool OutInHalf(ref float t, ref float b, ref float c, float d)
    {
        c /= 2f;
        if (t < d / 2f)
        {
            t *= 2f;
            return true;
        }
        t = t * 2f - d;
        b += c;
        return false;
    }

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
        return OutInHalf(ref t, ref b, ref c, d) ? OutBack(t, b, c, d, s) : InBack(t, b, c, d, s);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutBounce(t, b, c, d) : InBounce(t, b, c, d);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutCirc(t, b, c, d) : InCirc(t, b, c, d);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutCubic(t, b, c, d) : InCubic(t, b, c, d);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutElastic(t, b, c, d, a, p) : InElastic(t, b, c, d, a, p);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutExpo(t, b, c, d) : InExpo(t, b, c, d);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutQuad(t, b, c, d) : InQuad(t, b, c, d);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutQuart(t, b, c, d) : InQuart(t, b, c, d);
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
        return OutInHalf(ref t, ref b, ref c, d) ? OutQuint(t, b, c, d) : InQuint(t, b, c, d);
    }

    // Sinusoidal.
    public static float InSine(float t, float b, float c, float d) { return -c * Mathf.Cos(t / d * HalfPi) + c + b; }
    public static float OutSine(float t, float b, float c, float d) { return c * Mathf.Sin(t / d * HalfPi) + b; }
    public static float InOutSine(float t, float b, float c, float d) { return -c / 2f * (Mathf.Cos(Pi * t / d) - 1f) + b; }

    public static float OutInSine(float t, float b, float c, float d)
    {
        return OutInHalf(ref t, ref b, ref c, d) ? OutSine(t, b, c, d) : InSine(t, b, c, d);
    }

    // A spring that overshoots and settles; its fraction is held to 0 … 1.
    public static float Spring(float t, float b, float c, float d)
    {
        float v = Mathf.Clamp(t / d, 0f, 1f);
        float w = Mathf.Sin(v * Pi * (0.2f + 2.5f * v * v * v)) * Mathf.Pow(1f - v, 2.2f) + v;
        return b + c * w * (1f + 1.2f * (1f - v));
    }
}
