using TalmarEngine;

// Crease shading: the image darkened where the scene depth lies behind its blurred half-size copy
// (inner corners and contact lines), by an intensity.
public class DepthCreaseEffect : CameraEffectBase
{
    public Shader blurShader;
    [System.NonSerialized] public Material blurMaterial;
    public Shader depthFetchShader;
    [System.NonSerialized] public Material depthFetchMaterial;
    public Shader creaseShader;
    [System.NonSerialized] public Material creaseMaterial;
    public float intensity = 0.5f;
    public int blurIterations = 1;
    public float blurSpread = 1.0f;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        if (!blurMaterial || !depthFetchMaterial || !creaseMaterial)
        {
            CopyThrough(source, destination);
            return;
        }
        int w = source.width;
        int h = source.height;
        float aspect = (1.0f * w) / (1.0f * h);
        RenderTexture full = RenderTexture.GetTemporary(w, h, 0);
        RenderTexture lowA = RenderTexture.GetTemporary(w / 2, h / 2, 0);
        RenderTexture lowB = RenderTexture.GetTemporary(w / 2, h / 2, 0);
        Graphics.Blit(source, full, depthFetchMaterial);
        Graphics.Blit(full, lowA);
        for (int i = 0; i < blurIterations; i++)
            BlurSteps.Step(blurMaterial, lowA, lowB, blurSpread * BlurSteps.Unit, BlurSteps.Unit * blurSpread / aspect);
        creaseMaterial.SetTexture(EffectProps.DepthTex, full);
        creaseMaterial.SetTexture(EffectProps.BlurredDepthTex, lowA);
        creaseMaterial.SetFloat(EffectProps.Intensity, intensity);
        Graphics.Blit(source, destination, creaseMaterial);
        RenderTexture.ReleaseTemporary(full);
        RenderTexture.ReleaseTemporary(lowA);
        RenderTexture.ReleaseTemporary(lowB);
    }

    // The base's enable and start ask for the depth texture and the depth format.
    protected override int DepthTextureFlag { get { return DepthFlag; } }

    public override void CreateEffectMaterials()
    {
        blurMaterial = CreateCheckedMaterial(blurShader, blurMaterial);
        depthFetchMaterial = CreateCheckedMaterial(depthFetchShader, depthFetchMaterial);
        creaseMaterial = CreateCheckedMaterial(creaseShader, creaseMaterial);
    }
}
