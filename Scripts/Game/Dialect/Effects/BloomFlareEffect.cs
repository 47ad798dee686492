using TalmarEngine;

// A glow around the bright parts of the camera image and, optionally, lens flares made from them
// (mirrored ghosts, or streaks stretched sideways). Works at quarter size with separable blurs and
// composites over the full-size image.
public class BloomFlareEffect : CameraEffectBase
{
    public const float Unit = 1.0f / 512.0f;
    // Passes of the composite shader.
    public const int DownsamplePass = 2;
    // Passes of the stretch shader.
    public const int StretchPass = 1;
    public const int ThresholdPass = 2;
    public const int TintPass = 3;
    // Flare modes.
    public const int GhostFlares = 0;
    public const int StreakFlares = 1;

    public Shader flareColorShader;
    [System.NonSerialized] public Material flareColorMaterial;
    public Shader vignetteShader;
    [System.NonSerialized] public Material vignetteMaterial;
    public Shader blurShader;
    [System.NonSerialized] public Material blurMaterial;
    public Shader addShader;
    [System.NonSerialized] public Material addMaterial;
    public Shader compositeShader;
    [System.NonSerialized] public Material compositeMaterial;
    public Shader stretchShader;
    [System.NonSerialized] public Material stretchMaterial;
    public Shader brightPassShader;
    [System.NonSerialized] public Material brightPassMaterial;
    public int compositePass;
    public float blurSpread = 1.5f;
    public float brightPassWeight = 0.5f;
    public float bloomIntensity = 1.0f;
    public float bloomThreshold = 0.5f;
    public int bloomIterations = 2;
    public bool flaresEnabled;
    public int flareBlurIterations = 2;
    public int flareMode = 1;
    public float flareStretch = 3.5f;
    public float flareIntensity = 1.0f;
    public float flareThreshold = 0.3f;
    public Color flareColorA = new Color(0.4f, 0.4f, 0.8f, 0.75f);
    public Color flareColorB = new Color(0.4f, 0.8f, 0.8f, 0.75f);
    public Color flareColorC = new Color(0.8f, 0.4f, 0.8f, 0.75f);
    public Color flareColorD = new Color(0.8f, 0.4f, 0.0f, 0.75f);

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        if (!MaterialsReady())
        {
            CopyThrough(source, destination);
            return;
        }
        int w = source.width;
        int h = source.height;
        float aspect = (1.0f * w) / (1.0f * h);
        RenderTexture half = RenderTexture.GetTemporary(w / 2, h / 2, 0);
        RenderTexture q1 = RenderTexture.GetTemporary(w / 4, h / 4, 0);
        RenderTexture q2 = RenderTexture.GetTemporary(w / 4, h / 4, 0);
        RenderTexture q3 = RenderTexture.GetTemporary(w / 4, h / 4, 0);

        Graphics.Blit(source, half, compositeMaterial, DownsamplePass);
        Graphics.Blit(half, q1, compositeMaterial, DownsamplePass);
        RenderTexture.ReleaseTemporary(half);

        ExtractBright(bloomThreshold, brightPassWeight, q1, q2);

        if (bloomIterations < 1)
            bloomIterations = 1;
        float spread = bloomIterations * 1.0f * blurSpread;
        for (int i = 0; i < bloomIterations; i++)
        {
            blurMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(0, spread * Unit, 0, 0));
            Graphics.Blit(i == 0 ? q2 : q1, q3, blurMaterial);
            blurMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(spread / aspect * Unit, 0, 0, 0));
            Graphics.Blit(q3, q1, blurMaterial);
        }

        if (flaresEnabled)
        {
            if (flareMode == GhostFlares)
                DrawGhosts(q1, q2, q3);
            else
                DrawStreaks(q1, q2, q3, aspect);
        }

        compositeMaterial.SetFloat(EffectProps.Intensity, bloomIntensity);
        compositeMaterial.SetTexture(EffectProps.ColorBuffer, source);
        Graphics.Blit(q1, destination, compositeMaterial, compositePass);

        RenderTexture.ReleaseTemporary(q1);
        RenderTexture.ReleaseTemporary(q2);
        RenderTexture.ReleaseTemporary(q3);
    }

    // Mirrored ghost copies of the bright image, blurred, vignetted and tinted into q1.
    void DrawGhosts(RenderTexture q1, RenderTexture q2, RenderTexture q3)
    {
        ExtractBright(flareThreshold, 0.0f, q2, q3);
        blurMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(0, 2.0f / (1.0f * q1.height), 0, 0));
        Graphics.Blit(q3, q2, blurMaterial);
        blurMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(2.0f / (1.0f * q1.width), 0, 0, 0));
        Graphics.Blit(q2, q3, blurMaterial);
        ApplyVignette(0.975f, q3, q2);
        ApplyFlareColors(q2, q1);
    }

    // Horizontal streaks of the last vertical blur, stretched three times and blurred, added to q1.
    void DrawStreaks(RenderTexture q1, RenderTexture q2, RenderTexture q3, float aspect)
    {
        stretchMaterial.SetVector(EffectProps.Threshold, new Vector4(flareThreshold, 1.0f / (1.0f - flareThreshold), 0, 0));
        Vector4 tint = ColorVector(flareColorA) * flareColorA.a * flareIntensity;
        stretchMaterial.SetVector(EffectProps.Tint, tint);
        Graphics.Blit(q3, q2, stretchMaterial, ThresholdPass);
        Graphics.Blit(q2, q3, stretchMaterial, TintPass);
        stretchMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(blurSpread * 1.0f / aspect * Unit, 0, 0, 0));
        stretchMaterial.SetFloat(EffectProps.Stretch, flareStretch);
        Graphics.Blit(q3, q2, stretchMaterial, StretchPass);
        stretchMaterial.SetFloat(EffectProps.Stretch, flareStretch * 2);
        Graphics.Blit(q2, q3, stretchMaterial, StretchPass);
        stretchMaterial.SetFloat(EffectProps.Stretch, flareStretch * 4);
        Graphics.Blit(q3, q2, stretchMaterial, StretchPass);
        for (int i = 0; i < flareBlurIterations; i++)
        {
            Vector4 offsets = new Vector4(flareStretch * 2.0f / aspect * Unit, 0, 0, 0);
            blurMaterial.SetVector(EffectProps.BlurOffsets, offsets);
            Graphics.Blit(q2, q3, blurMaterial);
            blurMaterial.SetVector(EffectProps.BlurOffsets, offsets);
            Graphics.Blit(q3, q2, blurMaterial);
        }
        if (flareMode == StreakFlares)
        {
            AddInto(1.0f, q2, q1);
            return;
        }
        ApplyVignette(1.0f, q2, q3);
        ApplyFlareColors(q3, q2);
        AddInto(1.0f, q2, q1);
    }

    bool MaterialsReady()
    {
        return compositeMaterial && flareColorMaterial && vignetteMaterial && blurMaterial && addMaterial &&
               stretchMaterial && brightPassMaterial;
    }

    public void AddInto(float intensity, RenderTexture from, RenderTexture to)
    {
        addMaterial.SetFloat(EffectProps.Intensity, intensity);
        Graphics.Blit(from, to, addMaterial);
    }

    public void ApplyFlareColors(RenderTexture from, RenderTexture to)
    {
        flareColorMaterial.SetVector(EffectProps.FlareColorA, ColorVector(flareColorA) * flareIntensity);
        flareColorMaterial.SetVector(EffectProps.FlareColorB, ColorVector(flareColorB) * flareIntensity);
        flareColorMaterial.SetVector(EffectProps.FlareColorC, ColorVector(flareColorC) * flareIntensity);
        flareColorMaterial.SetVector(EffectProps.FlareColorD, ColorVector(flareColorD) * flareIntensity);
        Graphics.Blit(from, to, flareColorMaterial);
    }

    public void ExtractBright(float threshold, float weight, RenderTexture from, RenderTexture to)
    {
        brightPassMaterial.SetVector(EffectProps.Threshold, new Vector4(threshold, 1.0f / (1.0f - threshold), 0, 0));
        brightPassMaterial.SetFloat(EffectProps.Weight, weight);
        Graphics.Blit(from, to, brightPassMaterial);
    }

    public void ApplyVignette(float amount, RenderTexture from, RenderTexture to)
    {
        vignetteMaterial.SetFloat(EffectProps.Vignette, amount);
        Graphics.Blit(from, to, vignetteMaterial);
    }

    static Vector4 ColorVector(Color c)
    {
        return new Vector4(c.r, c.g, c.b, c.a);
    }

    public override void CreateEffectMaterials()
    {
        compositeMaterial = CreateCheckedMaterial(compositeShader, compositeMaterial);
        flareColorMaterial = CreateCheckedMaterial(flareColorShader, flareColorMaterial);
        vignetteMaterial = CreateCheckedMaterial(vignetteShader, vignetteMaterial);
        blurMaterial = CreateCheckedMaterial(blurShader, blurMaterial);
        addMaterial = CreateCheckedMaterial(addShader, addMaterial);
        stretchMaterial = CreateCheckedMaterial(stretchShader, stretchMaterial);
        brightPassMaterial = CreateCheckedMaterial(brightPassShader, brightPassMaterial);
    }
}
