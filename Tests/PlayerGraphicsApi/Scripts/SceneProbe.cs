using TalmarEngine;

// In its first frame: builds a mesh from arrays and gives it to a new mesh filter and renderer,
// finds the main camera, and sets the scene light's intensity past its limit. Every line starts
// with "scene".
public class SceneProbe : MonoBehaviour
{
    static void Say(string line)
    {
        Debug.Log("scene " + line);
    }

    void Start()
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new Vector3[] { new Vector3(0, 0, 0), new Vector3(2, 0, 0), new Vector3(2, 1, 0), new Vector3(0, 1, 0) };
        mesh.uv = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
        mesh.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
        mesh.RecalculateNormals();
        GameObject quad = new GameObject("Script Quad");
        MeshFilter filter = (MeshFilter)quad.AddComponent("MeshFilter");
        filter.mesh = mesh;
        Renderer renderer = (Renderer)quad.AddComponent("MeshRenderer");
        Say("mesh " + filter.sharedMesh.vertexCount + " vertices " + filter.sharedMesh.triangles.Length / 3 +
            " triangles size " + renderer.bounds.size);

        Camera main = Camera.main;
        Say("main camera " + (main != null ? main.name : "none") + " field of view " + main.fieldOfView +
            " cameras " + Camera.allCameras.Length);

        Light light = GameObject.Find("Scene Light").light;
        light.intensity = 9;
        Say("light intensity " + light.intensity + " type " + light.type);
    }
}
