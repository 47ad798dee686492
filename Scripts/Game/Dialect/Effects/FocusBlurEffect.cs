using TalmarEngine;

// The lighter depth of field: one eight-pass shader, a focal point straight ahead of the camera at a
// fixed distance, an optional blurred foreground layer and a blurred background layer, both blurred
// at reduced size.
public class FocusBlurEffect : CameraEffectBase
{
    // Passes of the focus shader.
    public const int ForegroundPass = 0;
    public const int CompositePass = 1;
    public const int ForegroundBlurPass = 3;
    public const int VisualizePass = 4;
    public const int LayerPass = 5;
    public const int BackgroundBlurPass = 6;
    public const int ForegroundSpreadPass = 7;
    const float Epsilon = 1.401298e-45f;

    public Shader focusShader;
    [System.NonSerialized] public Material focusMaterial;
    public int downsampleFactor = 2;
    public int backgroundBlurIterations = 2;
    public bool blurForeground = true;
    public int foregroundBlurIterations = 2;
    public float blurSpread = 1.5f;
    public float focalDistance = 30.0f;
    public float focusScale = 1.65f;
    public bool visualizeFocus;
    [System.NonSerialized] public float focusNear = 0.2f;
    [System.NonSerialized] public float focalPoint01;
    [System.NonSerialized] public float focusFar = 1.0f;
    [System.NonSerialized] public float focusScaled = 1.0f;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        Camera eye = camera;
        if (!focusMaterial || !eye)
        {
            CopyThrough(source, destination);
            return;
        }
        float aspect = (1.0f * source.width) / (1.0f * source.height);
        float unit = BlurSteps.Unit;
        downsampleFactor = Mathf.Clamp(downsampleFactor, 1, 4);
        if (backgroundBlurIterations < 1)
            backgroundBlurIterations = 0;
        if (backgroundBlurIterations > 4)
            backgroundBlurIterations = 4;
        Transform place = eye.transform;
        SetFocus(eye.WorldToViewportPoint(place.position + place.forward * focalDistance).z / eye.farClipPlane);

        int w = source.width;
        int h = source.height;
        RenderTexture fullA = RenderTexture.GetTemporary(w, h, 0);
        RenderTexture fullB = RenderTexture.GetTemporary(w, h, 0);
        RenderTexture lowA = RenderTexture.GetTemporary(w / downsampleFactor, h / downsampleFactor, 0);
        RenderTexture lowB = RenderTexture.GetTemporary(w / downsampleFactor, h / downsampleFactor, 0);
        focusMaterial.SetVector(EffectProps.Focus, new Vector4(focusNear, focalPoint01, focusFar, focusScaled));
        focusMaterial.SetTexture(EffectProps.LayerTex, fullA);
        if (blurForeground)
        {
            Graphics.Blit(source, fullA, focusMaterial, ForegroundPass);
            Graphics.Blit(fullA, lowA);
            for (int i = 0; i < foregroundBlurIterations; i++)
                BlurPair(lowA, lowB, blurSpread * 0.75f * unit, blurSpread * 0.75f / aspect * unit, ForegroundBlurPass);
            Graphics.Blit(lowA, fullB, focusMaterial, ForegroundSpreadPass);
            focusMaterial.SetTexture(EffectProps.LayerTex, fullB);
        }
        else
        {
            // No foreground: an opaque black layer. It is fullB, not fullA, so that the layer pass
            // below does not read the texture it draws into.
            RenderTexture.active = fullB;
            GL.Clear(false, true, new Color(0, 0, 0, 1));
            focusMaterial.SetTexture(EffectProps.LayerTex, fullB);
        }
        Graphics.Blit(source, fullA, focusMaterial, LayerPass);
        focusMaterial.SetTexture(EffectProps.LayerTex, fullA);
        Graphics.Blit(source, lowB);
        for (int i = 0; i < backgroundBlurIterations; i++)
            BlurPair(lowB, lowA, blurSpread * 1.0f * unit, blurSpread * 1.0f / aspect * unit, BackgroundBlurPass);
        focusMaterial.SetTexture(EffectProps.BackgroundTex, lowB);
        Graphics.Blit(source, destination, focusMaterial, visualizeFocus ? VisualizePass : CompositePass);
        RenderTexture.ReleaseTemporary(fullA);
        RenderTexture.ReleaseTemporary(fullB);
        RenderTexture.ReleaseTemporary(lowA);
        RenderTexture.ReleaseTemporary(lowB);
    }

    // The focus values of a focal point at that fraction of the far plane.
    public void SetFocus(float point01)
    {
        focalPoint01 = point01;
        focusNear = Mathf.Min(focalPoint01 - Epsilon, 0);
        focusFar = Mathf.Max(focalPoint01 + Epsilon, 1);
        focusScaled = focusScale * focalPoint01;
    }

    void BlurPair(RenderTexture a, RenderTexture b, float vertical, float horizontal, int pass)
    {
        focusMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(0, vertical, 0, 0));
        Graphics.Blit(a, b, focusMaterial, pass);
        focusMaterial.SetVector(EffectProps.BlurOffsets, new Vector4(horizontal, 0, 0, 0));
        Graphics.Blit(b, a, focusMaterial, pass);
    }

    // The base's enable and start ask for the depth texture and the depth format.
    protected override int DepthTextureFlag { get { return DepthFlag; } }

    public override void CreateEffectMaterials()
    {
        focusMaterial = CreateCheckedMaterial(focusShader, focusMaterial);
    }
}
