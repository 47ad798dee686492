using System;
using System.Collections;
using System.Reflection;
using TalmarEngine;

// Shared pieces of the tween benchmarks: objects made once, and the bytes the calling thread has
// allocated (the runtime has the count; the profile the scripts build against does not name it).
static class TweenBenchSupport
{
    public const int Count = 1000;
    static Func<long> s_Allocated;

    public static long Allocated()
    {
        if (s_Allocated == null)
        {
            MethodInfo count = typeof(GC).GetMethod("GetAllocatedBytesForCurrentThread", BindingFlags.Public | BindingFlags.Static);
            s_Allocated = count != null ? (Func<long>)Delegate.CreateDelegate(typeof(Func<long>), count) : () => 0L;
        }
        return s_Allocated();
    }

    // A running tween of the table on a new object: launched as the game launches one, then begun
    // at once (the benchmark has no frame to run its start in).
    public static Tweener Running(GameObject target, Hashtable table)
    {
        Tweener.Deploy(target, Tweener.NormalizeArgs(table));
        Tweener tween = (Tweener)target.GetComponent(typeof(Tweener));
        tween.BeginTween();
        return tween;
    }

    // The default curve (ExponentialOut) written out, as a plain loop would.
    public static float EaseOut(float from, float to, float t)
    {
        return (to - from) * (-Mathf.Pow(2f, -10f * t) + 1f) + from;
    }
}

// 1,000 running tweens stepped once each per iteration (one frame) through the core: the clock, the
// curve and a minimal apply step that evaluates the curve; beside a plain loop evaluating the same
// curve for 1,000 values. bytesPerIteration is the managed allocation of one frame of tweens.
[GameBenchmark(100)]
public static class TweenStepBench
{
    const string Kind = "benchcurve";
    static Tweener[] s_Tweens;
    static float s_Sink;
    public static double bytesPerIteration;

    static void SetUp()
    {
        if (s_Tweens != null)
            return;
        Tweener.captureSteps[Kind] = delegate (Tweener tween)
        {
            tween.applyStep = delegate { s_Sink += tween.curveFunction(0f, 1f, tween.fraction); };
        };
        s_Tweens = new Tweener[TweenBenchSupport.Count];
        for (int i = 0; i < s_Tweens.Length; i++)
            s_Tweens[i] = TweenBenchSupport.Running(new GameObject("Stepped " + i), Tweener.BuildTable("kind", Kind, "duration", 1e6f));
    }

    public static double Measured(int iterations)
    {
        SetUp();
        long before = TweenBenchSupport.Allocated();
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < s_Tweens.Length; k++)
                s_Tweens[k].StepTween();
        bytesPerIteration = (double)(TweenBenchSupport.Allocated() - before) / iterations;
        return s_Sink;
    }

    public static double Reference(int iterations)
    {
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < TweenBenchSupport.Count; k++)
                sum += TweenBenchSupport.EaseOut(0f, 1f, k * 0.001f);
        return sum;
    }
}

// 1,000 translate-toward tweens on 1,000 objects stepped once each per iteration (ease, position
// write, hand-off check), beside a plain loop writing the same eased positions through
// Transform.position.
[GameBenchmark(100)]
public static class TweenTranslateBench
{
    static Tweener[] s_Tweens;
    static Transform[] s_Plain;
    public static double bytesPerIteration;

    static void SetUp()
    {
        if (s_Tweens != null)
            return;
        s_Tweens = new Tweener[TweenBenchSupport.Count];
        s_Plain = new Transform[TweenBenchSupport.Count];
        for (int i = 0; i < s_Tweens.Length; i++)
        {
            s_Tweens[i] = TweenBenchSupport.Running(new GameObject("Moved " + i),
                                                    Tweener.BuildTable("kind", "translate", "mode", "toward", "place", new Vector3(i, 1f, 2f), "duration", 1e6f));
            s_Plain[i] = new GameObject("Placed " + i).transform;
        }
    }

    public static double Measured(int iterations)
    {
        SetUp();
        long before = TweenBenchSupport.Allocated();
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < s_Tweens.Length; k++)
                s_Tweens[k].StepTween();
        bytesPerIteration = (double)(TweenBenchSupport.Allocated() - before) / iterations;
        return s_Tweens[s_Tweens.Length - 1].transform.position.x;
    }

    public static double Reference(int iterations)
    {
        SetUp();
        float t = 0f;
        for (int i = 0; i < iterations; i++)
        {
            t += 0.02f * 1e-6f;
            for (int k = 0; k < s_Plain.Length; k++)
                s_Plain[k].position = new Vector3(TweenBenchSupport.EaseOut(0f, k, t), TweenBenchSupport.EaseOut(0f, 1f, t),
                                                  TweenBenchSupport.EaseOut(0f, 2f, t));
        }
        return s_Plain[s_Plain.Length - 1].position.x;
    }
}

// 1,000 TintFollow calls per iteration (one frame of a colour following its target on 1,000 lit
// objects), beside the same smoothing written straight into the lights' colours.
[GameBenchmark(20)]
public static class TweenTintFollowBench
{
    static GameObject[] s_Objects;
    static Light[] s_Lights;
    static Hashtable s_Table;
    static readonly Color s_Target = new Color(1f, 0.5f, 0.25f, 1f);
    public static double bytesPerIteration;

    static void SetUp()
    {
        if (s_Objects != null)
            return;
        s_Objects = new GameObject[TweenBenchSupport.Count];
        s_Lights = new Light[TweenBenchSupport.Count];
        for (int i = 0; i < s_Objects.Length; i++)
        {
            s_Objects[i] = new GameObject("Lit " + i);
            s_Lights[i] = (Light)s_Objects[i].AddComponent(typeof(Light));
        }
        s_Table = Tweener.BuildTable("tint", s_Target, "withchildren", false);
    }

    public static double Measured(int iterations)
    {
        SetUp();
        long before = TweenBenchSupport.Allocated();
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < s_Objects.Length; k++)
                Tweener.TintFollow(s_Objects[k], s_Table);
        bytesPerIteration = (double)(TweenBenchSupport.Allocated() - before) / iterations;
        return s_Lights[0].color.r;
    }

    static float Smooth(float start, float target)
    {
        float velocity = 0f;
        return Mathf.SmoothDamp(start, target, ref velocity, TweenDefaults.updateDuration, float.PositiveInfinity, Time.deltaTime);
    }

    public static double Reference(int iterations)
    {
        SetUp();
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < s_Lights.Length; k++)
            {
                Color c = s_Lights[k].color;
                s_Lights[k].color = new Color(Smooth(c.r, s_Target.r), Smooth(c.g, s_Target.g), Smooth(c.b, s_Target.b), Smooth(c.a, s_Target.a));
            }
        return s_Lights[0].color.r;
    }
}
