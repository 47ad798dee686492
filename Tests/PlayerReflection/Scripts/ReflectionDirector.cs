using TalmarEngine;

// The reflection scene's set-up: with TALMAR_REFLECTION=off the planar reflector is switched off
// before its first frame; every frame the floor material gets the projection that takes a floor
// point to where the main camera puts it on the screen (0 to 1), where the mirror image of that
// point lies. Logs "reflection scene: reflector on <True|False>" once.
public class ReflectionDirector : MonoBehaviour
{
    public PlanarReflector reflector;
    public Material floorMaterial;
    public Transform floor;
    public string matrixProperty = "_ReflectionMatrix";

    void Awake()
    {
        if (reflector && TestSettings.Get("TALMAR_REFLECTION") == "off")
            reflector.enabled = false;
        Debug.Log("reflection scene: reflector on " + (reflector && reflector.enabled));
    }

    void LateUpdate()
    {
        Camera view = Camera.main;
        if (!view || !floorMaterial || !floor)
            return;
        Matrix4x4 bias = Matrix4x4.identity;
        bias.m00 = 0.5f;
        bias.m03 = 0.5f;
        bias.m11 = 0.5f;
        bias.m13 = 0.5f;
        floorMaterial.SetMatrix(matrixProperty, bias * view.projectionMatrix * view.worldToCameraMatrix * floor.localToWorldMatrix);
    }
}
