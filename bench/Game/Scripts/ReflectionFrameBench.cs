using TalmarEngine;

// One frame of the reflection scene at 480 × 320 (a polished floor, a coloured box above it, the
// planar reflector on the floor): the mirror render and the camera's render, against the same frame
// with the reflector off (the camera's render alone). CPU milliseconds per frame, both printed.
[GameBenchmark(1)]
public static class ReflectionFrameBench
{
    const string FloorShader =
        "Shader \"Bench/PolishedFloor\" { Properties { _Color (\"Floor\", Color) = (0.22, 0.24, 0.3, 1) " +
        "_ReflectionTex (\"Reflection\", 2D) = \"black\" { TexGen ObjectLinear Matrix [_ReflectionMatrix] } } " +
        "SubShader { Pass { Lighting Off SetTexture [_ReflectionTex] { constantColor [_Color] combine texture + constant } } } }";
    const string BoxShader =
        "Shader \"Bench/Mirrored\" { Properties { _Color (\"Colour\", Color) = (0.9, 0.3, 0.1, 1) } " +
        "SubShader { Tags { \"Reflection\" = \"Mirrored\" } Pass { Lighting Off Color [_Color] } } }";
    const string ReplaceShader =
        "Shader \"Bench/Replace\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } " +
        "SubShader { Tags { \"Reflection\" = \"Mirrored\" } Pass { Lighting Off Color [_Color] } } }";
    const int FloorLayer = 4;

    static Camera s_View;
    static PlanarReflector s_Reflector;
    static Transform s_Floor;

    static Mesh Quad(float half)
    {
        var mesh = new Mesh();
        mesh.vertices = new[] { new Vector3(-half, 0f, -half), new Vector3(-half, 0f, half), new Vector3(half, 0f, half), new Vector3(half, 0f, -half) };
        mesh.uv = new[] { new Vector2(0f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f), new Vector2(1f, 0f) };
        mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
        mesh.RecalculateBounds();
        return mesh;
    }

    // A unit cube: six faces of two triangles, wound outwards.
    static Mesh Cube()
    {
        var vertices = new Vector3[24];
        var triangles = new int[36];
        Vector3[] normals = { Vector3.right, -Vector3.right, Vector3.up, -Vector3.up, Vector3.forward, -Vector3.forward };
        for (int face = 0; face < 6; face++)
        {
            Vector3 n = normals[face];
            Vector3 u = face < 2 ? Vector3.up : Vector3.right;
            Vector3 v = Vector3.Cross(n, u);
            for (int corner = 0; corner < 4; corner++)
            {
                float su = corner == 0 || corner == 3 ? -0.5f : 0.5f;
                float sv = corner < 2 ? -0.5f : 0.5f;
                vertices[face * 4 + corner] = n * 0.5f + u * su + v * sv;
            }
            int[] order = { 0, 2, 1, 0, 3, 2 };
            for (int k = 0; k < 6; k++)
                triangles[face * 6 + k] = face * 4 + order[k];
        }
        var mesh = new Mesh();
        mesh.vertices = vertices;
        mesh.triangles = triangles;
        mesh.RecalculateBounds();
        return mesh;
    }

    static GameObject Drawn(string name, Mesh mesh, Material material)
    {
        var go = new GameObject(name);
        go.AddComponent<MeshFilter>().mesh = mesh;
        go.AddComponent<MeshRenderer>().sharedMaterial = material;
        return go;
    }

    static void SetUp()
    {
        if (s_View != null)
            return;
        var viewObject = new GameObject("BenchReflectionView", typeof(Camera));
        viewObject.transform.position = new Vector3(0f, 2.5f, -6f);
        viewObject.transform.rotation = Quaternion.Euler(21f, 0f, 0f);
        s_View = viewObject.camera;
        s_View.enabled = false;
        s_View.targetTexture = new RenderTexture(480, 320, 24);

        var floorMaterial = new Material(FloorShader);
        GameObject floor = Drawn("BenchFloor", Quad(5f), floorMaterial);
        floor.layer = FloorLayer;
        s_Floor = floor.transform;
        GameObject box = Drawn("BenchBox", Cube(), new Material(BoxShader));
        box.transform.position = new Vector3(0f, 1.6f, 0f);
        box.transform.localScale = new Vector3(1.4f, 1.4f, 1.4f);

        s_Reflector = new GameObject("BenchReflector").AddComponent<PlanarReflector>();
        s_Reflector.surfaces = new[] { s_Floor };
        s_Reflector.surfaceMaterials = new[] { floorMaterial };
        s_Reflector.replacementShader = new Material(ReplaceShader).shader;
        s_Reflector.reflectLayers = ~(1 << FloorLayer);
    }

    // The reflector's frame (as its LateUpdate does it for the floor), then the camera's.
    public static double Measured(int iterations)
    {
        SetUp();
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
        {
            s_Reflector.RenderForSurface(s_Floor, s_View);
            s_Reflector.renderedCameras.Clear();
            s_View.Render();
            sum += s_Reflector.sourcePosition.y + i;
        }
        return sum;
    }

    // The same frame with the reflector off: the camera's render alone.
    public static double Reference(int iterations)
    {
        SetUp();
        double sum = 0.0;
        for (int i = 0; i < iterations; i++)
        {
            s_View.Render();
            sum += s_View.transform.position.y + i;
        }
        return sum;
    }
}
