using TalmarEngine;

// The static cache of bokeh sprite meshes made of four-vertex quads (two triangles), one per pixel of a grid,
// kept until the pixel count changes. The depth-of-field effect draws its bokeh sprites with these meshes.
public class BokehQuadMeshCache : MonoBehaviour
{
    public const int PixelsPerMesh = 10833;

    public static Mesh[] meshes;
    public static int cachedCount;

    static readonly Vector2[] Corners = { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
    static readonly int[] Pattern = { 0, 1, 2, 1, 2, 3 };

    public virtual void ScriptBody()
    {
    }

    // The meshes of a width x height grid: the stored ones while the pixel count stays the same.
    public static Mesh[] GetMeshes(int width, int height)
    {
        return BokehMeshBuilder.Get(ref meshes, ref cachedCount, width, height, PixelsPerMesh, Corners, Pattern);
    }

    public static bool HasMeshes()
    {
        return BokehMeshBuilder.Present(meshes);
    }

    // Destroys the stored meshes; the count stays, but the next GetMeshes builds again.
    public static void ReleaseMeshes()
    {
        BokehMeshBuilder.Release(ref meshes);
    }

    public static Mesh BuildMesh(int count, int offset, int width, int height)
    {
        return BokehMeshBuilder.Build(count, offset, width, height, Corners, Pattern);
    }
}
