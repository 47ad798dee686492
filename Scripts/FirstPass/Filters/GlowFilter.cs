using TalmarEngine;

// Adds a blurred, tinted glow of the bright parts to the picture.
[ContractShell]
public class GlowFilter : MonoBehaviour
{
    public Shader compositeShader;
    [System.NonSerialized] public Material compositeMaterial;
    public Shader blurShader;
    [System.NonSerialized] public Material blurMaterial;
    public Shader downsampleShader;
    [System.NonSerialized] public Material downsampleMaterial;
    public float intensity = 1.5f;
    public int blurPasses = 3;
    public float spread = 0.7f;
    public Color tint = new Color(1f, 1f, 1f, 0f);

    public Material GetCompositeMaterial() { return ContractShellAttribute.NotBuilt<Material>("GlowFilter.GetCompositeMaterial"); }
    public Material GetBlurMaterial() { return ContractShellAttribute.NotBuilt<Material>("GlowFilter.GetBlurMaterial"); }
    public Material GetDownsampleMaterial() { return ContractShellAttribute.NotBuilt<Material>("GlowFilter.GetDownsampleMaterial"); }
    public void Start() { ContractShellAttribute.NotBuilt("GlowFilter.Start"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("GlowFilter.OnDisable"); }
    public void ReleaseMaterials() { ContractShellAttribute.NotBuilt("GlowFilter.ReleaseMaterials"); }
    public void CheckSupport() { ContractShellAttribute.NotBuilt("GlowFilter.CheckSupport"); }
    public void FourTapCone(RenderTexture source, RenderTexture destination, int pass) { ContractShellAttribute.NotBuilt("GlowFilter.FourTapCone"); }
    public void DownSample(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("GlowFilter.DownSample"); }
    public void BlitGlow(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("GlowFilter.BlitGlow"); }
    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("GlowFilter.OnRenderImage"); }
}
