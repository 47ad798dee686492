using TalmarEngine;

// The work of the two bokeh sprite mesh caches: one primitive per pixel of a width x height grid,
// every vertex of a pixel at the pixel's position (x * 2 - 1, y * 2 - 1, 1) with the pixel's grid
// coordinate in uv2 and the primitive's corner in uv. A mesh holds at most perMesh pixels, which
// keeps its indices below the 16-bit range. Products and sums that could overflow are checked.
public static class BokehMeshBuilder
{
    // The cached meshes when they are all there and were built for width x height pixels; else new
    // ones (the old ones destroyed), stored back with the count.
    public static Mesh[] Get(ref Mesh[] meshes, ref int cachedCount, int width, int height, int perMesh,
                             Vector2[] corners, int[] pattern)
    {
        int n = checked(width * height);
        if (Present(meshes) && cachedCount == n)
            return meshes;
        // The meshes of the old count are not drawn again: destroy them rather than leave them behind.
        Release(ref meshes);
        cachedCount = n;
        int meshCount = Mathf.CeilToInt((1.0f * n) / (1.0f * perMesh));
        meshes = new Mesh[meshCount];
        int i = 0;
        for (int start = 0; start < n; start = checked(start + perMesh))
        {
            meshes[i] = Build(Mathf.Clamp(n - start, 0, perMesh), start, width, height, corners, pattern);
            i++;
        }
        return meshes;
    }

    // False for no array or a missing element; an empty array counts as present.
    public static bool Present(Mesh[] meshes)
    {
        if (meshes == null)
            return false;
        for (int i = 0; i < meshes.Length; i++)
            if (!meshes[i])
                return false;
        return true;
    }

    public static void Release(ref Mesh[] meshes)
    {
        if (meshes == null)
            return;
        for (int i = 0; i < meshes.Length; i++)
        {
            if (meshes[i])
                Object.DestroyImmediate(meshes[i]);
            meshes[i] = null;
        }
        meshes = null;
    }

    // One mesh for count pixels from the linear pixel index offset on.
    public static Mesh Build(int count, int offset, int width, int height, Vector2[] corners, int[] pattern)
    {
        Mesh mesh = new Mesh();
        mesh.hideFlags = HideFlags.DontSave;
        int v = corners.Length;
        int perPixel = pattern.Length;
        Vector3[] vertices = new Vector3[checked(count * v)];
        Vector2[] uv = new Vector2[vertices.Length];
        Vector2[] uv2 = new Vector2[vertices.Length];
        int[] triangles = new int[checked(count * perPixel)];
        for (int i = 0; i < count; i++)
        {
            int p = checked(offset + i);
            float x = Mathf.Floor(p % width) / width;
            float y = Mathf.Floor(p / width) / height;
            Vector3 position = new Vector3(x * 2 - 1, y * 2 - 1, 1);
            Vector2 grid = new Vector2(x, y);
            int b = i * v;
            for (int c = 0; c < v; c++)
            {
                vertices[b + c] = position;
                uv[b + c] = corners[c];
                uv2[b + c] = grid;
            }
            for (int k = 0; k < perPixel; k++)
                triangles[i * perPixel + k] = b + pattern[k];
        }
        mesh.vertices = vertices;
        mesh.triangles = triangles;
        mesh.uv = uv;
        mesh.uv2 = uv2;
        return mesh;
    }
}
