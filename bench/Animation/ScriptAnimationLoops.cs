// The loops of the script animation benchmark: a curve evaluated through the engine next to the same
// Hermite evaluation written in C#, and a state's time read through the engine next to a field read.
using TalmarEngine;

public static class ScriptAnimationLoops
{
    // The keys both curve loops evaluate: three Hermite segments' worth over 0..3.
    static readonly float[] sTimes = { 0f, 1f, 2f, 3f };
    static readonly float[] sValues = { 0f, 2f, 1f, 4f };
    static readonly float[] sInSlopes = { 0f, 1f, -0.5f, 2f };
    static readonly float[] sOutSlopes = { 1f, 0.5f, 1.5f, 0f };

    public static AnimationCurve MakeCurve()
    {
        Keyframe[] keys = new Keyframe[sTimes.Length];
        for (int i = 0; i < keys.Length; i++)
            keys[i] = new Keyframe(sTimes[i], sValues[i], sInSlopes[i], sOutSlopes[i]);
        return new AnimationCurve(keys);
    }

    public static float EvaluateLoop(AnimationCurve curve, int count)
    {
        float sum = 0;
        float step = 3f / count;
        for (int i = 0; i < count; i++)
            sum += curve.Evaluate(i * step);
        return sum;
    }

    // The cubic Hermite segment around t, found by a linear search, as a script would write it.
    static float Hermite(float t)
    {
        int last = sTimes.Length - 1;
        if (t <= sTimes[0])
            return sValues[0];
        if (t >= sTimes[last])
            return sValues[last];
        int i = 0;
        while (t >= sTimes[i + 1])
            i++;
        float dt = sTimes[i + 1] - sTimes[i];
        float s = (t - sTimes[i]) / dt;
        float s2 = s * s;
        float s3 = s2 * s;
        float h00 = 2 * s3 - 3 * s2 + 1;
        float h10 = s3 - 2 * s2 + s;
        float h01 = -2 * s3 + 3 * s2;
        float h11 = s3 - s2;
        return h00 * sValues[i] + h10 * dt * sOutSlopes[i] + h01 * sValues[i + 1] + h11 * dt * sInSlopes[i + 1];
    }

    public static float HermiteLoop(int count)
    {
        float sum = 0;
        float step = 3f / count;
        for (int i = 0; i < count; i++)
            sum += Hermite(i * step);
        return sum;
    }

    public static float StateTimeLoop(AnimationState state, int count)
    {
        float sum = 0;
        for (int i = 0; i < count; i++)
            sum += state.time;
        return sum;
    }

    public sealed class TimeHolder
    {
        public float time = 0.25f;
    }

    public static TimeHolder MakeHolder()
    {
        return new TimeHolder();
    }

    public static float FieldLoop(TimeHolder holder, int count)
    {
        float sum = 0;
        for (int i = 0; i < count; i++)
            sum += holder.time;
        return sum;
    }
}
