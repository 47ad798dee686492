// The 42 easing curves called through the delegates GetEasing hands out (as a property animation
// steps them), against an inline linear interpolation over the same times.
[GameBenchmark(100000)]
public static class EasingCurveBench
{
    static readonly EasingFunction[] s_Curves = MakeCurves();

    static EasingFunction[] MakeCurves()
    {
        var curves = new EasingFunction[42];
        for (int i = 0; i < curves.Length; i++)
            curves[i] = VexAnimation.GetEasing((VexAnimation.EASE_CURVE)i);
        return curves;
    }

    // Every iteration steps each of the 42 curves once.
    public static double Measured(int iterations)
    {
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
        {
            float t = (i % 100) * 0.01f;
            for (int k = 0; k < s_Curves.Length; k++)
                sum += s_Curves[k](t, 2f, 3f, 1f);
        }
        return sum;
    }

    public static double Reference(int iterations)
    {
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
        {
            float t = (i % 100) * 0.01f;
            for (int k = 0; k < 42; k++)
                sum += 3f * t / 1f + 2f;
        }
        return sum;
    }
}
