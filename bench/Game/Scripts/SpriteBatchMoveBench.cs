using TalmarEngine;

// 200 batched sprites whose quads change every frame (each moves its quad by a new offset, which
// rewrites its four corners into the batch's shared positions), then the batch's one flush of the
// frame, against the same 800 vertices written into an array and uploaded with one Mesh.vertices.
[GameBenchmark(100)]
public static class SpriteBatchMoveBench
{
    const int kSprites = 200;
    static SpriteMeshBuilder s_Batch;
    static SpriteRoot[] s_Sprites;
    static Mesh s_PlainMesh;
    static Vector3[] s_PlainVertices;

    static void SetUp()
    {
        if (s_Batch != null)
            return;
        GameObject batchObject = new GameObject("Bench batch");
        batchObject.AddComponent(typeof(SkinnedMeshRenderer));
        s_Batch = (SpriteMeshBuilder)batchObject.AddComponent(typeof(SpriteMeshBuilder));
        s_Batch.growBy = kSprites;
        s_Batch.Initialise();
        s_Sprites = new SpriteRoot[kSprites];
        for (int i = 0; i < kSprites; i++)
        {
            SpriteRoot sprite = (SpriteRoot)new GameObject("Bench sprite").AddComponent(typeof(StaticSprite));
            sprite.SetBatched(true);
            sprite.pivot = SpriteRoot.PIVOT.TopLeft;
            sprite.quadWidth = sprite.quadHeight = 1f;
            s_Batch.Attach(sprite);
            s_Sprites[i] = sprite;
        }
        s_Batch.FlushToMesh();
        s_PlainMesh = new Mesh();
        s_PlainVertices = new Vector3[4 * kSprites];
        s_PlainMesh.vertices = s_PlainVertices;
    }

    // Every iteration is one frame: 200 quads rewritten through the kit, one flush.
    public static double Measured(int iterations)
    {
        SetUp();
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
        {
            float step = (i % 10) * 0.1f;
            for (int k = 0; k < kSprites; k++)
                s_Sprites[k].SetOffset(new Vector3(step, k * 0.01f, 0f));
            s_Batch.FlushToMesh();
            sum += s_Batch.positions[4 * kSprites - 2].x;
        }
        return sum;
    }

    // The same four corners per quad (top-left pivot, 1 × 1, offset), then one upload.
    public static double Reference(int iterations)
    {
        SetUp();
        double sum = 0.0;
        Vector3[] v = s_PlainVertices;
        for (int i = 0; i < iterations; i++)
        {
            float step = (i % 10) * 0.1f;
            for (int k = 0; k < kSprites; k++)
            {
                float y = k * 0.01f;
                v[4 * k] = new Vector3(step, y, 0f);
                v[4 * k + 1] = new Vector3(step, y - 1f, 0f);
                v[4 * k + 2] = new Vector3(step + 1f, y - 1f, 0f);
                v[4 * k + 3] = new Vector3(step + 1f, y, 0f);
            }
            s_PlainMesh.vertices = v;
            sum += v[4 * kSprites - 2].x;
        }
        return sum;
    }
}
