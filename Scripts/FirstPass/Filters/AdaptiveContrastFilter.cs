using TalmarEngine;

// Stretches the picture's contrast toward a slowly adapting measure of its luminance.
[ContractShell]
public class AdaptiveContrastFilter : MonoBehaviour
{
    [System.NonSerialized] public RenderTexture[] adaptTextures = new RenderTexture[2];
    public Shader luminanceShader;
    [System.NonSerialized] public Material luminanceMaterial;
    public Shader reduceShader;
    [System.NonSerialized] public Material reduceMaterial;
    public Shader adaptShader;
    [System.NonSerialized] public Material adaptMaterial;
    public Shader applyShader;
    [System.NonSerialized] public Material applyMaterial;
    public float adaptSpeed = 0.02f;
    public float minLimit = 0.2f;
    public float maxLimit = 0.6f;
    [System.NonSerialized] public int currentIndex;

    public void Start() { ContractShellAttribute.NotBuilt("AdaptiveContrastFilter.Start"); }
    public void OnEnable() { ContractShellAttribute.NotBuilt("AdaptiveContrastFilter.OnEnable"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("AdaptiveContrastFilter.OnDisable"); }
    public void CheckSupport() { ContractShellAttribute.NotBuilt("AdaptiveContrastFilter.CheckSupport"); }
    public void CreateAdaptTextures() { ContractShellAttribute.NotBuilt("AdaptiveContrastFilter.CreateAdaptTextures"); }
    public void ReleaseResources() { ContractShellAttribute.NotBuilt("AdaptiveContrastFilter.ReleaseResources"); }
    public RenderTexture CalculateAdaptation(Texture current) { return ContractShellAttribute.NotBuilt<RenderTexture>("AdaptiveContrastFilter.CalculateAdaptation"); }
    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("AdaptiveContrastFilter.OnRenderImage"); }
}
