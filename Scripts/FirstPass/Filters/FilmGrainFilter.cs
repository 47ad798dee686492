using TalmarEngine;

// Overlays moving film grain and scratches: both patterns at random offsets and strengths every
// frame, the scratches holding their place for a short random time.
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

    public void Start() { CheckSupport(); }

    public void OnDisable() { ReleaseMaterials(); }

    public void CheckSupport()
    {
        if (!SystemInfo.supportsImageEffects)
        {
            enabled = false;
            return;
        }
        if (basicShader == null || colorShader == null)
        {
            Debug.Log(ScreenFilterProperties.MissingShaderMessage);
            enabled = false;
            return;
        }
        if (!basicShader.isSupported)
        {
            enabled = false;
            return;
        }
        if (!colorShader.isSupported)
            colorUnsupported = true;
    }

    public Material GetMaterial()
    {
        if (basicMaterial == null)
            basicMaterial = ScreenFilterUtil.MakeMaterial(basicShader);
        if (colorMaterial == null && !colorUnsupported)
            colorMaterial = ScreenFilterUtil.MakeMaterial(colorShader);
        return colorUnsupported || monochrome || colorMaterial == null ? basicMaterial : colorMaterial;
    }

    public void ReleaseMaterials()
    {
        if (basicMaterial != null)
            Object.DestroyImmediate(basicMaterial);
        if (colorMaterial != null)
            Object.DestroyImmediate(colorMaterial);
        basicMaterial = colorMaterial = null;
    }

    public void SanitizeParameters()
    {
        grainMin = ScreenFilterUtil.Clamp(grainMin, 0f, 5f);
        grainMax = ScreenFilterUtil.Clamp(grainMax, 0f, 5f);
        grainScale = ScreenFilterUtil.Clamp(grainScale, 0.1f, 50f);
        scratchMin = ScreenFilterUtil.Clamp(scratchMin, 0f, 5f);
        scratchMax = ScreenFilterUtil.Clamp(scratchMax, 0f, 5f);
        scratchRate = ScreenFilterUtil.Clamp(scratchRate, 1f, 30f);
        scratchJitter = ScreenFilterUtil.Clamp(scratchJitter, 0f, 1f);
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material m = GetMaterial();
        // Without a pattern or a shader there is nothing to overlay: the plain image, switched off.
        if (m == null || grainTexture == null || scratchTexture == null)
        {
            ScreenFilterUtil.SwitchOff(this, source, destination);
            return;
        }
        SanitizeParameters();
        if (!(scratchTimeLeft > 0f))
        {
            scratchTimeLeft = Random.value * 2f / scratchRate;
            scratchX = Random.value;
            scratchY = Random.value;
        }
        scratchTimeLeft -= Time.deltaTime;

        m.SetTexture(ScreenFilterProperties.GrainTexture, grainTexture);
        m.SetTexture(ScreenFilterProperties.ScratchTexture, scratchTexture);
        float s = 1f / grainScale;
        m.SetVector(ScreenFilterProperties.GrainOffsetScale, new Vector4(Random.value, Random.value,
            (float)Screen.width / grainTexture.width * s, (float)Screen.height / grainTexture.height * s));
        m.SetVector(ScreenFilterProperties.ScratchOffsetScale, new Vector4(scratchX + Random.value * scratchJitter,
            scratchY + Random.value * scratchJitter, (float)Screen.width / scratchTexture.width,
            (float)Screen.height / scratchTexture.height));
        m.SetVector(ScreenFilterProperties.GrainStrength, new Vector4(Random.Range(grainMin, grainMax),
            Random.Range(scratchMin, scratchMax), 0f, 0f));
        Graphics.Blit(source, destination, m);
    }
}
