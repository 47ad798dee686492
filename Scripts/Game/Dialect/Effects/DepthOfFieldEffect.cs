using TalmarEngine;

// Depth of field from the scene depth: the parts of the image before or behind a focal distance are
// blurred at reduced resolution (the background always, the foreground as a second stage when the
// quality asks for it), with a hexagonal blur of four directions, and bright out-of-focus points can
// be drawn as bokeh sprites, one per pixel of a low-resolution image, through the bokeh mesh cache.
public class DepthOfFieldEffect : CameraEffectBase
{
    public static int downsamplePass = 6;
    public static float bokehBlurBoost = 2.0f;
    const float Epsilon = 1.401298e-45f;
    // Texture filter modes.
    const int Point = 0;
    const int Bilinear = 1;
    public const int BokehPass = 8;
    public const int BokehRemovePass = 10;
    public const int BokehExtractPass = 11;

    public Transform focusTransform;
    public Shader blurShader;
    [System.NonSerialized] public Material blurMaterial;
    public Shader dofShader;
    [System.NonSerialized] public Material dofMaterial;
    public Shader bokehShader;
    [System.NonSerialized] public Material bokehMaterial;
    public Texture bokehTexture;
    [System.NonSerialized] public RenderTexture foregroundTexture;
    [System.NonSerialized] public RenderTexture mediumWorkTexture;
    [System.NonSerialized] public RenderTexture defocusTexture;
    [System.NonSerialized] public RenderTexture lowWorkTexture;
    [System.NonSerialized] public RenderTexture bokehSource;
    [System.NonSerialized] public RenderTexture bokehSource2;
    public int qualityLevel = 1;
    public int resolutionLevel = 4;
    public bool simpleMode = true;
    public float focalDistance = 1.0f;
    public float smoothness = 0.5f;
    public float focalDistanceAdvanced;
    public float focalStartCurve = 1.0f;
    public float focalEndCurve = 1.0f;
    [System.NonSerialized] public float focalStart = 2.0f;
    [System.NonSerialized] public float focalEnd = 2.0f;
    [System.NonSerialized] public float focalPoint01 = 0.1f;
    public float focalSize;
    public int blurIterations = 2;
    public float maxBlurSpread = 1.75f;
    public float foregroundBlurExtrude = 1.15f;
    public bool visualizeFocus;
    public int bokehTarget = 1;
    [System.NonSerialized] public float aspect = 1.25f;
    [System.NonSerialized] public float unit = 1.0f / 512.0f;
    public bool bokehEnabled;
    [System.NonSerialized] public bool bokehSupported = true;
    public float bokehScale = 2.4f;
    public float bokehIntensity = 0.15f;
    public float bokehContrastThreshold = 0.1f;
    public float bokehLuminanceThreshold = 0.55f;
    public int bokehDownsample = 1;

    public override void ScriptBody()
    {
    }

    public virtual void AllocateTextures(bool foreground, RenderTexture source, int divider, int lowDivider)
    {
        int w = source.width;
        int h = source.height;
        foregroundTexture = foreground ? RenderTexture.GetTemporary(w, h, 0) : null;
        mediumWorkTexture = RenderTexture.GetTemporary(w / divider, h / divider, 0);
        defocusTexture = RenderTexture.GetTemporary(w / divider, h / divider, 0);
        lowWorkTexture = RenderTexture.GetTemporary(w / lowDivider, h / lowDivider, 0);
        bokehSource = null;
        bokehSource2 = null;
        if (bokehEnabled)
        {
            int bokehDivider = checked(lowDivider * Mathf.Max(bokehDownsample, 1));
            bokehSource = RenderTexture.GetTemporary(w / bokehDivider, h / bokehDivider, 0);
            bokehSource2 = RenderTexture.GetTemporary(w / bokehDivider, h / bokehDivider, 0);
            bokehSource.filterMode = Bilinear;
            bokehSource2.filterMode = Bilinear;
            RenderTexture.active = bokehSource2;
            GL.Clear(false, true, new Color(0, 0, 0, 0));
        }
        source.filterMode = Bilinear;
        defocusTexture.filterMode = Bilinear;
        mediumWorkTexture.filterMode = Bilinear;
        lowWorkTexture.filterMode = Bilinear;
        if (foregroundTexture)
            foregroundTexture.filterMode = Bilinear;
    }

    public virtual void ReleaseTextures()
    {
        RenderTexture[] held = { foregroundTexture, defocusTexture, mediumWorkTexture, lowWorkTexture, bokehSource, bokehSource2 };
        foreach (RenderTexture t in held)
            if (t)
                RenderTexture.ReleaseTemporary(t);
        foregroundTexture = defocusTexture = mediumWorkTexture = lowWorkTexture = bokehSource = bokehSource2 = null;
    }

    public virtual void DrawBokeh(RenderTexture bokehInfo, RenderTexture scratch, RenderTexture target)
    {
        if (!bokehMaterial)
            return;
        Mesh[] meshes = BokehQuadMeshCache.GetMeshes(scratch.width, scratch.height);
        RenderTexture.active = scratch;
        GL.Clear(false, true, new Color(0, 0, 0, 0));
        GL.PushMatrix();
        GL.LoadIdentity();
        bokehInfo.filterMode = Point;
        float ar = (1.0f * bokehInfo.width) / (1.0f * bokehInfo.height);
        float sc = 2.0f / (1.0f * bokehInfo.width) + bokehScale * maxBlurSpread * bokehBlurBoost * unit;
        bokehMaterial.SetTexture(EffectProps.SourceInfo, bokehInfo);
        bokehMaterial.SetTexture(EffectProps.MainTex, bokehTexture);
        bokehMaterial.SetVector(EffectProps.BokehSize, new Vector4(sc, sc * ar, 0.5f, 0.5f * ar));
        bokehMaterial.SetFloat(EffectProps.Intensity, bokehIntensity);
        bokehMaterial.SetPass(0);
        if (meshes != null)
            foreach (Mesh mesh in meshes)
                if (mesh)
                    Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
        GL.PopMatrix();
        Graphics.Blit(scratch, target, dofMaterial, BokehPass);
        bokehInfo.filterMode = Bilinear;
    }

    public virtual void Downsample(RenderTexture from, RenderTexture to)
    {
        dofMaterial.SetVector(EffectProps.TexelSize, new Vector4(1.0f / (1.0f * to.width), 1.0f / (1.0f * to.height), 0, 0));
        Graphics.Blit(from, to, dofMaterial, downsamplePass);
    }

    public virtual void HexBlur(RenderTexture from, RenderTexture to, int pass, float spread, RenderTexture scratch)
    {
        float s = spread * unit;
        float t = spread / aspect * unit;
        Offset(0, s);
        Graphics.Blit(from, scratch, blurMaterial, pass);
        Offset(t, 0);
        Graphics.Blit(scratch, to, blurMaterial, pass);
        Offset(t, s);
        Graphics.Blit(to, scratch, blurMaterial, pass);
        Offset(t, -s);
        Graphics.Blit(scratch, to, blurMaterial, pass);
    }

    void Offset(float x, float y)
    {
        blurMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(x, y, 0, 0));
    }

    public virtual void BlurForeground(RenderTexture from, RenderTexture to, int iterations, int pass, float spread)
    {
        blurMaterial.SetTexture(EffectProps.SourceTex, from);
        BlurBackground(from, to, iterations, pass, spread);
    }

    public virtual void BlurBackground(RenderTexture from, RenderTexture to, int iterations, int pass, float spread)
    {
        RenderTexture tmp = RenderTexture.GetTemporary(to.width, to.height, 0);
        float s = spread * unit;
        float t = spread / aspect * unit;
        if (iterations < 2)
        {
            Offset(0, s);
            Graphics.Blit(from, tmp, blurMaterial, pass);
            Offset(t, 0);
            Graphics.Blit(tmp, to, blurMaterial, pass);
        }
        else
        {
            HexBlur(from, to, pass, spread, tmp);
            if (iterations > 2)
            {
                Offset(0, s);
                Graphics.Blit(to, tmp, blurMaterial, pass);
                Offset(t, 0);
                Graphics.Blit(tmp, to, blurMaterial, pass);
            }
        }
        RenderTexture.ReleaseTemporary(tmp);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        Camera eye = camera;
        if (!blurMaterial || !dofMaterial || !eye)
        {
            CopyThrough(source, destination);
            return;
        }
        if (smoothness < 0)
            smoothness = 0;
        bool bokeh = bokehEnabled && bokehSupported;
        bokehEnabled = bokeh;
        float boost = bokeh ? bokehBlurBoost : 1.0f;
        bool foreground = qualityLevel > 1;
        float depthRange = eye.farClipPlane - eye.nearClipPlane;
        float focalSize01 = focalSize / depthRange;
        float distance = simpleMode ? focalDistance : focalDistanceAdvanced;
        focalPoint01 = focusTransform ? eye.WorldToViewportPoint(focusTransform.position).z / eye.farClipPlane
                                      : FocalDistance01(distance);
        if (simpleMode)
        {
            focalStart = focalPoint01 * smoothness;
            focalEnd = focalStart;
        }
        else
        {
            focalStart = focalStartCurve;
            focalEnd = focalEndCurve;
        }
        foreground = foreground && focalDistance > eye.nearClipPlane + Epsilon;
        int w = source.width;
        int h = source.height;
        aspect = (1.0f * w) / (1.0f * h);
        unit = 1.0f / 512.0f;
        dofMaterial.SetFloat(EffectProps.Extrude, foregroundBlurExtrude);
        dofMaterial.SetVector(EffectProps.CurveParams, new Vector4(simpleMode ? 1.0f / focalStart : focalStart,
                                                                   simpleMode ? 1.0f / focalEnd : focalEnd,
                                                                   focalSize01 * 0.5f, focalPoint01));
        dofMaterial.SetVector(EffectProps.TexelSize, new Vector4(1.0f / (1.0f * w), 1.0f / (1.0f * h), 0, 0));
        int d = Divider();
        int ld = LowResolutionDivider(d);
        AllocateTextures(foreground, source, d, ld);

        // The background stage.
        Graphics.Blit(source, source, dofMaterial, 3);
        Downsample(source, mediumWorkTexture);
        BlurBackground(mediumWorkTexture, mediumWorkTexture, 1, 4, maxBlurSpread);
        bool backgroundBokeh = bokeh && (bokehTarget & 1) != 0;
        if (backgroundBokeh)
        {
            dofMaterial.SetVector(EffectProps.BokehThreshold, new Vector4(bokehContrastThreshold, bokehLuminanceThreshold, 0.95f, 0));
            Graphics.Blit(mediumWorkTexture, bokehSource2, dofMaterial, BokehExtractPass);
            Graphics.Blit(mediumWorkTexture, lowWorkTexture, dofMaterial, BokehRemovePass);
            BlurBackground(lowWorkTexture, lowWorkTexture, blurIterations, 0, maxBlurSpread * boost);
        }
        else
        {
            Downsample(mediumWorkTexture, lowWorkTexture);
            BlurBackground(lowWorkTexture, lowWorkTexture, blurIterations, 0, maxBlurSpread);
        }
        blurMaterial.SetTexture(EffectProps.LowTex, lowWorkTexture);
        blurMaterial.SetTexture(EffectProps.MediumTex, mediumWorkTexture);
        Graphics.Blit(null, defocusTexture, blurMaterial, 3);
        if (backgroundBokeh)
            DrawBokeh(bokehSource2, bokehSource, defocusTexture);
        dofMaterial.SetTexture(EffectProps.DefocusTex, defocusTexture);
        dofMaterial.SetTexture(EffectProps.MediumTex, mediumWorkTexture);
        Graphics.Blit(source, foreground ? foregroundTexture : destination, dofMaterial, visualizeFocus ? 2 : 0);

        // The foreground stage.
        if (foreground)
        {
            Graphics.Blit(foregroundTexture, source, dofMaterial, 5);
            Downsample(source, mediumWorkTexture);
            BlurForeground(mediumWorkTexture, mediumWorkTexture, 1, 2, maxBlurSpread);
            bool foregroundBokeh = bokeh && (bokehTarget & 2) != 0;
            if (foregroundBokeh)
            {
                dofMaterial.SetVector(EffectProps.BokehThreshold, new Vector4(bokehContrastThreshold * 0.5f, bokehLuminanceThreshold, 0, 0));
                Graphics.Blit(mediumWorkTexture, bokehSource2, dofMaterial, BokehExtractPass);
                Graphics.Blit(mediumWorkTexture, lowWorkTexture, dofMaterial, BokehRemovePass);
                BlurForeground(lowWorkTexture, lowWorkTexture, blurIterations, 1, maxBlurSpread * boost);
            }
            else
                BlurForeground(mediumWorkTexture, lowWorkTexture, blurIterations, 1, maxBlurSpread);
            Graphics.Blit(lowWorkTexture, defocusTexture);
            dofMaterial.SetTexture(EffectProps.ForegroundDefocusTex, defocusTexture);
            Graphics.Blit(source, destination, dofMaterial, visualizeFocus ? 1 : 4);
            if (foregroundBokeh)
                DrawBokeh(bokehSource2, bokehSource, destination);
        }
        ReleaseTextures();
    }

    public virtual int LowResolutionDivider(int divider)
    {
        return resolutionLevel == 2 || resolutionLevel == 4 ? divider * 2 : divider;
    }

    public virtual int Divider()
    {
        return resolutionLevel == 3 || resolutionLevel == 4 ? 2 : 1;
    }

    public virtual float FocalDistance01(float worldDistance)
    {
        Camera eye = camera;
        Transform place = eye.transform;
        Vector3 p = place.position + place.forward * (worldDistance - eye.nearClipPlane);
        return eye.WorldToViewportPoint(p).z / (eye.farClipPlane - eye.nearClipPlane);
    }

    // The base's enable and start ask for the depth texture and the depth format.
    protected override int DepthTextureFlag { get { return DepthFlag; } }

    public virtual void OnDisable()
    {
        ReleaseBokehMeshes();
    }

    public virtual void ReleaseBokehMeshes()
    {
        BokehQuadMeshCache.ReleaseMeshes();
    }

    public override void CreateEffectMaterials()
    {
        blurMaterial = CreateCheckedMaterial(blurShader, blurMaterial);
        dofMaterial = CreateCheckedMaterial(dofShader, dofMaterial);
        bokehSupported = bokehShader && bokehShader.isSupported;
        if (bokehEnabled && bokehSupported)
            bokehMaterial = CreateMaterial(bokehShader, bokehMaterial);
    }
}
