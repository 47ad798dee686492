using TalmarEngine;

// Overlays moving film grain and scratches.
[ContractShell]
public class FilmGrainFilter : MonoBehaviour
{
    public Texture grainTexture;
    public Texture scratchTexture;
    public Shader basicShader;
    public Shader colorShader;
    [System.NonSerialized] public Material basicMaterial;
    [System.NonSerialized] public Material colorMaterial;
    public bool monochrome = true;
    [System.NonSerialized] public bool colorUnsupported;
    public float grainMin = 0.1f;
    public float grainMax = 0.2f;
    public float grainScale = 2f;
    public float scratchMin = 0.05f;
    public float scratchMax = 0.25f;
    public float scratchRate = 10f;
    public float scratchJitter = 0.01f;
    [System.NonSerialized] public float scratchTimeLeft;
    [System.NonSerialized] public float scratchX;
    [System.NonSerialized] public float scratchY;

    public void Start() { ContractShellAttribute.NotBuilt("FilmGrainFilter.Start"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("FilmGrainFilter.OnDisable"); }
    public void CheckSupport() { ContractShellAttribute.NotBuilt("FilmGrainFilter.CheckSupport"); }
    public Material GetMaterial() { return ContractShellAttribute.NotBuilt<Material>("FilmGrainFilter.GetMaterial"); }
    public void ReleaseMaterials() { ContractShellAttribute.NotBuilt("FilmGrainFilter.ReleaseMaterials"); }
    public void SanitizeParameters() { ContractShellAttribute.NotBuilt("FilmGrainFilter.SanitizeParameters"); }
    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("FilmGrainFilter.OnRenderImage"); }
}
