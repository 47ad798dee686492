using TalmarEngine;

// Adds a blurred, tinted glow of the picture on top of it: a quarter-size tinted down-sample,
// four-tap cone passes that brighten with the intensity, and an additive composite.
public class GlowFilter : MonoBehaviour
{
    public const int MaxBlurPasses = ScreenFilterUtil.MaxBlurPasses;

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

    readonly Vector2[] m_Taps = new Vector2[4];

    public Material GetCompositeMaterial()
    {
        if (compositeMaterial == null)
            compositeMaterial = ScreenFilterUtil.MakeMaterial(compositeShader);
        return compositeMaterial;
    }

    public Material GetBlurMaterial()
    {
        if (blurMaterial == null)
            blurMaterial = ScreenFilterUtil.MakeMaterial(blurShader);
        return blurMaterial;
    }

    public Material GetDownsampleMaterial()
    {
        if (downsampleMaterial == null)
            downsampleMaterial = ScreenFilterUtil.MakeMaterial(downsampleShader);
        return downsampleMaterial;
    }

    public void Start() { CheckSupport(); }

    public void OnDisable() { ReleaseMaterials(); }

    public void ReleaseMaterials()
    {
        if (compositeMaterial != null)
            Object.DestroyImmediate(compositeMaterial);
        if (blurMaterial != null)
            Object.DestroyImmediate(blurMaterial);
        if (downsampleMaterial != null)
            Object.DestroyImmediate(downsampleMaterial);
        compositeMaterial = blurMaterial = downsampleMaterial = null;
    }

    // All three shaders are needed: a missing one is logged and switches the filter off.
    public void CheckSupport()
    {
        if (!SystemInfo.supportsImageEffects)
        {
            enabled = false;
            return;
        }
        if (downsampleShader == null || blurShader == null || compositeShader == null)
        {
            Debug.Log(ScreenFilterProperties.MissingShaderMessage);
            enabled = false;
            return;
        }
        if (!GetBlurMaterial().shader.isSupported || !GetCompositeMaterial().shader.isSupported ||
            !GetDownsampleMaterial().shader.isSupported)
            enabled = false;
    }

    public void FourTapCone(RenderTexture source, RenderTexture destination, int pass)
    {
        float off = 0.5f + pass * spread;
        m_Taps[0] = new Vector2(off, off);
        m_Taps[1] = new Vector2(-off, off);
        m_Taps[2] = new Vector2(off, -off);
        m_Taps[3] = new Vector2(-off, -off);
        Graphics.BlitMultiTap(source, destination, GetBlurMaterial(), m_Taps);
    }

    public void DownSample(RenderTexture source, RenderTexture destination)
    {
        Material material = GetDownsampleMaterial();
        material.color = new Color(tint.r, tint.g, tint.b, tint.a / 4f);
        Graphics.Blit(source, destination, material);
    }

    public void BlitGlow(RenderTexture source, RenderTexture destination)
    {
        Material material = GetCompositeMaterial();
        material.color = new Color(1f, 1f, 1f, Mathf.Clamp01(intensity));
        Graphics.Blit(source, destination, material);
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        // A shader taken away since start: the plain image, and the filter switches off.
        if (source == null || GetDownsampleMaterial() == null || GetBlurMaterial() == null || GetCompositeMaterial() == null)
        {
            ScreenFilterUtil.SwitchOff(this, source, destination);
            return;
        }
        intensity = ScreenFilterUtil.Clamp(intensity, 0f, 10f);
        blurPasses = ScreenFilterUtil.Clamp(blurPasses, 0, MaxBlurPasses);
        spread = ScreenFilterUtil.Clamp(spread, 0.5f, 1f);

        int w = Mathf.Max(1, source.width / 4);
        int h = Mathf.Max(1, source.height / 4);
        RenderTexture a = RenderTexture.GetTemporary(w, h, 0);
        RenderTexture b = RenderTexture.GetTemporary(w, h, 0);
        DownSample(source, a);

        float boost = Mathf.Clamp01((intensity - 1f) / 4f);
        GetBlurMaterial().color = new Color(1f, 1f, 1f, 0.25f + boost);
        for (int pass = 0; pass < blurPasses; pass++)
        {
            if (pass % 2 == 0)
                FourTapCone(a, b, pass);
            else
                FourTapCone(b, a, pass);
        }

        Graphics.Blit(source, destination);
        BlitGlow(blurPasses % 2 == 0 ? a : b, destination);
        RenderTexture.ReleaseTemporary(a);
        RenderTexture.ReleaseTemporary(b);
    }
}
