using TalmarEngine;

// Darkens creases and corners from the depth and normals of the view.
[ContractShell]
public class AmbientOcclusionFilter : MonoBehaviour
{
    public enum SampleCount { Low = 0, Medium = 1, High = 2 }

    public Shader occlusionShader;
    [System.NonSerialized] public Material occlusionMaterial;
    public Texture randomTexture;
    public float sampleRadius = 0.4f;
    public SampleCount samples = SampleCount.Medium;
    public float strength = 1.5f;
    public int blurSize = 2;
    public int downscale = 2;
    public float falloff = 1f;
    public float minDepth = 0.01f;
    [System.NonSerialized] public bool supported;

    public static Material CreateMaterial(Shader source) { return ContractShellAttribute.NotBuilt<Material>("AmbientOcclusionFilter.CreateMaterial"); }
    public static void DestroyMaterial(Material material) { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.DestroyMaterial"); }
    public void Start() { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.Start"); }
    public void OnEnable() { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.OnEnable"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.OnDisable"); }
    public void ReleaseMaterial() { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.ReleaseMaterial"); }
    public void CheckSupport() { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.CheckSupport"); }
    public void RequestDepthNormals() { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.RequestDepthNormals"); }
    public void CreateMaterials() { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.CreateMaterials"); }
    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("AmbientOcclusionFilter.OnRenderImage"); }
}
