using TalmarEngine;

// 1,000 endless local position animations stepped once each, as the animation runner's pass does
// every frame (easing, local position write, change notification to the subject and its children),
// against a loop that eases the same 1,000 positions and writes them. Two sets of subjects: bare
// ones, and ones with 20 children each, which every notification visits.
static class PositionAnimStepSet
{
    public const int Count = 1000;
    const float Frame = 1f / 60f;

    public sealed class Set
    {
        public LocalPositionAnim[] anims;
        public Transform[] targets;
        public float elapsed;
    }

    public static Set Make(int children)
    {
        var set = new Set { anims = new LocalPositionAnim[Count], targets = new Transform[Count] };
        EasingFunction linear = VexAnimation.Linear;
        for (int i = 0; i < Count; i++)
        {
            GameObject go = new GameObject("Bench mover");
            for (int c = 0; c < children; c++)
                new GameObject("Bench child").transform.parent = go.transform;
            var anim = (LocalPositionAnim)AnimationRunner.CreateAnimation(VexAnimation.ANIM_TYPE.LocalPosition);
            anim.Begin(go, VexAnimation.VALUE_MODE.Absolute, Vector3.zero, new Vector3(1f, i * 0.001f, 0f), linear, -2f, 0f, null, null);
            set.anims[i] = anim;
            set.targets[i] = go.transform;
        }
        return set;
    }

    // Every iteration is one frame of the runner's pass over the 1,000 animations.
    public static double Measured(Set set, int iterations)
    {
        double sum = 0.0;
        for (int n = 0; n < iterations; n++)
        {
            for (int i = 0; i < Count; i++)
                set.anims[i].Step(Frame);
            sum += set.anims[Count - 1].current.x;
        }
        return sum;
    }

    // The same linear ping-pong between the same ends, written to the same transforms.
    public static double Reference(Set set, int iterations)
    {
        double sum = 0.0;
        for (int n = 0; n < iterations; n++)
        {
            set.elapsed += Frame;
            if (set.elapsed >= 4f)
                set.elapsed -= 4f;
            float t = set.elapsed <= 2f ? set.elapsed : 4f - set.elapsed;
            Vector3 last = Vector3.zero;
            for (int i = 0; i < Count; i++)
            {
                Vector3 end = new Vector3(1f, i * 0.001f, 0f);
                last = new Vector3(end.x * t / 2f, end.y * t / 2f, end.z * t / 2f);
                set.targets[i].localPosition = last;
            }
            sum += last.x;
        }
        return sum;
    }
}

[GameBenchmark(20)]
public static class PositionAnimStepBench
{
    static PositionAnimStepSet.Set s_Set;
    static PositionAnimStepSet.Set Set { get { return s_Set != null ? s_Set : (s_Set = PositionAnimStepSet.Make(0)); } }
    public static double Measured(int iterations) { return PositionAnimStepSet.Measured(Set, iterations); }
    public static double Reference(int iterations) { return PositionAnimStepSet.Reference(Set, iterations); }
}

[GameBenchmark(5)]
public static class PositionAnimStepDeepBench
{
    static PositionAnimStepSet.Set s_Set;
    static PositionAnimStepSet.Set Set { get { return s_Set != null ? s_Set : (s_Set = PositionAnimStepSet.Make(20)); } }
    public static double Measured(int iterations) { return PositionAnimStepSet.Measured(Set, iterations); }
    public static double Reference(int iterations) { return PositionAnimStepSet.Reference(Set, iterations); }
}
