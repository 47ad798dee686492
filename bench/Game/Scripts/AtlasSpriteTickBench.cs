using TalmarEngine;

// 200 playing atlas sprites stepped once a frame, as the ticker's pass steps them (a new frame
// every step, its UVs written), without cross-fading here and with it in AtlasSpriteBlendTickBench,
// against a loop advancing 200 frame counters and writing the same four UVs into an array. A frame
// of stepping allocates nothing: a run that does logs the bytes it took.
[GameBenchmark(100)]
public static class AtlasSpriteTickBench
{
    public static double Measured(int iterations) { return AtlasTicking.Step(AtlasTicking.Plain, iterations); }
    public static double Reference(int iterations) { return AtlasTicking.StepByHand(iterations); }
}

[GameBenchmark(100)]
public static class AtlasSpriteBlendTickBench
{
    public static double Measured(int iterations) { return AtlasTicking.Step(AtlasTicking.Blended, iterations); }
    public static double Reference(int iterations) { return AtlasTicking.StepByHand(iterations); }
}

// The sprites and arrays both benchmarks step.
static class AtlasTicking
{
    const int kSprites = 200, kFrames = 8;
    static AtlasSprite[] s_Plain, s_Blended;
    static readonly Vector2[] s_Uvs = new Vector2[4 * kSprites];
    static readonly int[] s_Counters = new int[kSprites];

    public static AtlasSprite[] Plain { get { return s_Plain ?? (s_Plain = Make(false)); } }
    public static AtlasSprite[] Blended { get { return s_Blended ?? (s_Blended = Make(true)); } }

    static AtlasSprite[] Make(bool blend)
    {
        var def = new AtlasAnimDef("Spin") { frameRate = 10f, loopCount = -1 };
        def.frames = new AtlasFrame[kFrames];
        for (int i = 0; i < kFrames; i++)
            def.frames[i] = new AtlasFrame { uvRect = new Rect(i / (float)kFrames, 0f, 1f / kFrames, 1f) };
        var sprites = new AtlasSprite[kSprites];
        for (int k = 0; k < kSprites; k++)
        {
            AtlasSprite sprite = AtlasSprite.Create("Bench atlas sprite", Vector3.zero);
            sprite.blendFrames = blend;
            if (sprite.quadMesh != null)
                sprite.quadMesh.UseSecondUVs = blend;
            sprite.ReplaceClips(new[] { def });
            sprite.PlayClip(0);
            sprites[k] = sprite;
        }
        return sprites;
    }

    public static double Step(AtlasSprite[] sprites, int iterations)
    {
        double sum = StepAll(sprites, 1);   // every path taken once before counting
        long before = System.GC.GetTotalMemory(false);
        sum += StepAll(sprites, iterations);
        long allocated = System.GC.GetTotalMemory(false) - before;
        if (allocated > 0)
            Debug.LogError("Atlas sprite stepping: " + iterations + " frames allocated " + allocated + " bytes");
        return sum;
    }

    static double StepAll(AtlasSprite[] sprites, int iterations)
    {
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < kSprites; k++)
            {
                sprites[k].TickAnimation(0.1f);
                sum += sprites[k].frame.uvRect.x;
            }
        return sum;
    }

    public static double StepByHand(int iterations)
    {
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < kSprites; k++)
            {
                int f = s_Counters[k] = (s_Counters[k] + 1) % kFrames;
                float x = f / (float)kFrames, w = 1f / kFrames;
                s_Uvs[4 * k] = new Vector2(x, 1f);
                s_Uvs[4 * k + 1] = new Vector2(x, 0f);
                s_Uvs[4 * k + 2] = new Vector2(x + w, 0f);
                s_Uvs[4 * k + 3] = new Vector2(x + w, 1f);
                sum += x;
            }
        return sum;
    }
}
