using TalmarEngine;

// Blurs the picture with repeated four-tap passes.
[ContractShell]
public class BlurFilter : MonoBehaviour
{
    public int passes = 3;
    public float spread = 0.6f;
    static string shaderSource = "";
    static Material blurMaterial;

    public static Material GetMaterial() { return ContractShellAttribute.NotBuilt<Material>("BlurFilter.GetMaterial"); }
    public void Start() { ContractShellAttribute.NotBuilt("BlurFilter.Start"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("BlurFilter.OnDisable"); }
    public void ReleaseMaterials() { ContractShellAttribute.NotBuilt("BlurFilter.ReleaseMaterials"); }
    public void CheckSupport() { ContractShellAttribute.NotBuilt("BlurFilter.CheckSupport"); }
    public void FourTapCone(RenderTexture source, RenderTexture destination, int pass) { ContractShellAttribute.NotBuilt("BlurFilter.FourTapCone"); }
    public void DownSample4x(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("BlurFilter.DownSample4x"); }
    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("BlurFilter.OnRenderImage"); }
}
