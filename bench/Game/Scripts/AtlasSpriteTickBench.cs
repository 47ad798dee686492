using TalmarEngine;

// 200 playing atlas sprites stepped once a frame, as the ticker's pass steps them (a new frame
// every step, its UVs written into the sprite's mesh), without cross-fading here and with it in
// AtlasSpriteBlendTickBench (which writes the next frame's UVs into the second set too), against a
// loop advancing 200 frame counters and writing the same four UVs (and, for the blend, the next
// frame's four as the second set) into each of 200 plain quad meshes. A frame of stepping allocates
// nothing: a run that does logs the bytes it took.
[GameBenchmark(100)]
public static class AtlasSpriteTickBench
{
    public static double Measured(int iterations) { return AtlasTicking.Step(AtlasTicking.Plain, iterations); }
    public static double Reference(int iterations) { return AtlasTicking.StepByHand(iterations, false); }
}

[GameBenchmark(100)]
public static class AtlasSpriteBlendTickBench
{
    public static double Measured(int iterations) { return AtlasTicking.Step(AtlasTicking.Blended, iterations); }
    public static double Reference(int iterations) { return AtlasTicking.StepByHand(iterations, true); }
}

// The sprites and arrays both benchmarks step.
static class AtlasTicking
{
    const int kSprites = 200, kFrames = 8;
    static AtlasSprite[] s_Plain, s_Blended;
    static readonly Vector2[] s_Uvs = new Vector2[4], s_NextUvs = new Vector2[4];
    static readonly int[] s_Counters = new int[kSprites];
    static Mesh[] s_Meshes;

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

    // A plain quad mesh per sprite, as an own-mesh sprite has.
    static Mesh[] Meshes()
    {
        if (s_Meshes != null)
            return s_Meshes;
        s_Meshes = new Mesh[kSprites];
        for (int k = 0; k < kSprites; k++)
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0f, 1f, 0f), new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(1f, 1f, 0f) };
            mesh.uv = s_Uvs;
            mesh.uv2 = s_Uvs;
            mesh.triangles = new[] { 0, 3, 1, 3, 2, 1 };
            s_Meshes[k] = mesh;
        }
        return s_Meshes;
    }

    static void FrameUVs(int f, Vector2[] uvs)
    {
        float x = f / (float)kFrames, w = 1f / kFrames;
        uvs[0] = new Vector2(x, 1f);
        uvs[1] = new Vector2(x, 0f);
        uvs[2] = new Vector2(x + w, 0f);
        uvs[3] = new Vector2(x + w, 1f);
    }

    public static double StepByHand(int iterations, bool secondUVs)
    {
        Mesh[] meshes = Meshes();
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
            for (int k = 0; k < kSprites; k++)
            {
                int f = s_Counters[k] = (s_Counters[k] + 1) % kFrames;
                FrameUVs(f, s_Uvs);
                meshes[k].uv = s_Uvs;
                if (secondUVs)
                {
                    FrameUVs((f + 1) % kFrames, s_NextUvs);
                    meshes[k].uv2 = s_NextUvs;
                }
                sum += s_Uvs[0].x;
            }
        return sum;
    }
}
