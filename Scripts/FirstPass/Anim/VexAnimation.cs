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

    // Easing curves.
    public static EasingFunction GetEasing(EASE_CURVE curve) { return ContractShellAttribute.NotBuilt<EasingFunction>("VexAnimation.GetEasing"); }
    public static float KickCurve(float amplitude, float t) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.KickCurve"); }
    public static float Linear(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.Linear"); }
    public static float InBack(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InBack"); }
    public static float InBack(float t, float b, float c, float d, float s) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InBack"); }
    public static float OutBack(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutBack"); }
    public static float OutBack(float t, float b, float c, float d, float s) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutBack"); }
    public static float InOutBack(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutBack"); }
    public static float InOutBack(float t, float b, float c, float d, float s) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutBack"); }
    public static float OutInBack(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInBack"); }
    public static float OutInBack(float t, float b, float c, float d, float s) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInBack"); }
    public static float InBounce(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InBounce"); }
    public static float OutBounce(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutBounce"); }
    public static float InOutBounce(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutBounce"); }
    public static float OutInBounce(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInBounce"); }
    public static float InCirc(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InCirc"); }
    public static float OutCirc(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutCirc"); }
    public static float InOutCirc(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutCirc"); }
    public static float OutInCirc(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInCirc"); }
    public static float InCubic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InCubic"); }
    public static float OutCubic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutCubic"); }
    public static float InOutCubic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutCubic"); }
    public static float OutInCubic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInCubic"); }
    public static float InElastic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InElastic"); }
    public static float InElastic(float t, float b, float c, float d, float a, float p) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InElastic"); }
    public static float OutElastic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutElastic"); }
    public static float OutElastic(float t, float b, float c, float d, float a, float p) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutElastic"); }
    public static float InOutElastic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutElastic"); }
    public static float InOutElastic(float t, float b, float c, float d, float a, float p) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutElastic"); }
    public static float OutInElastic(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInElastic"); }
    public static float OutInElastic(float t, float b, float c, float d, float a, float p) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInElastic"); }
    public static float InExpo(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InExpo"); }
    public static float OutExpo(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutExpo"); }
    public static float InOutExpo(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutExpo"); }
    public static float OutInExpo(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInExpo"); }
    public static float InQuad(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InQuad"); }
    public static float OutQuad(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutQuad"); }
    public static float InOutQuad(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutQuad"); }
    public static float OutInQuad(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInQuad"); }
    public static float InQuart(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InQuart"); }
    public static float OutQuart(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutQuart"); }
    public static float InOutQuart(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutQuart"); }
    public static float OutInQuart(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInQuart"); }
    public static float InQuint(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InQuint"); }
    public static float OutQuint(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutQuint"); }
    public static float InOutQuint(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutQuint"); }
    public static float OutInQuint(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInQuint"); }
    public static float InSine(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InSine"); }
    public static float OutSine(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutSine"); }
    public static float InOutSine(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.InOutSine"); }
    public static float OutInSine(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.OutInSine"); }
    public static float Spring(float t, float b, float c, float d) { return ContractShellAttribute.NotBuilt<float>("VexAnimation.Spring"); }
}
