using TalmarEngine;

// A soft glow: a blurred quarter-size copy mixed into the image above a blend threshold, finished by
// the second pass of the preparation material under a final weight. It always blurs twice.
public class BlurCompositeEffect : CameraEffectBase
{
    public const int BlurPasses = 2;
    public const int PreparePass = 0;
    public const int FinishPass = 1;

    public Shader compositeShader;
    [System.NonSerialized] public Material compositeMaterial;
    public Shader blurShader;
    [System.NonSerialized] public Material blurMaterial;
    public Shader prepareShader;
    [System.NonSerialized] public Material prepareMaterial;
    public float intensity = 0.375f;
    public float finalWeight = 0.2f;
    public float blendThreshold = 0.1f;
    public float blurSpread = 1.5f;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        if (!compositeMaterial || !blurMaterial || !prepareMaterial)
        {
            CopyThrough(source, destination);
            return;
        }
        int w = source.width;
        int h = source.height;
        float aspect = (1.0f * w) / (1.0f * h);
        RenderTexture full = RenderTexture.GetTemporary(w, h, 0);
        RenderTexture half = RenderTexture.GetTemporary(checked((int)(w / 2.0)), checked((int)(h / 2.0)), 0);
        int qw = checked((int)(w / 4.0));
        int qh = checked((int)(h / 4.0));
        RenderTexture lowA = RenderTexture.GetTemporary(qw, qh, 0);
        RenderTexture lowB = RenderTexture.GetTemporary(qw, qh, 0);
        Graphics.Blit(source, half, prepareMaterial, PreparePass);
        Graphics.Blit(half, lowA);
        for (int i = 0; i < BlurPasses; i++)
            BlurSteps.Step(blurMaterial, lowA, lowB, blurSpread * BlurSteps.Unit, BlurSteps.Unit * blurSpread / aspect);
        compositeMaterial.SetFloat(EffectProps.Intensity, intensity);
        compositeMaterial.SetFloat(EffectProps.Threshold, blendThreshold);
        compositeMaterial.SetTexture(EffectProps.BlurredTex, lowA);
        Graphics.Blit(source, full, compositeMaterial);
        prepareMaterial.SetFloat(EffectProps.Weight, finalWeight);
        Graphics.Blit(full, destination, prepareMaterial, FinishPass);
        RenderTexture.ReleaseTemporary(full);
        RenderTexture.ReleaseTemporary(half);
        RenderTexture.ReleaseTemporary(lowA);
        RenderTexture.ReleaseTemporary(lowB);
    }

    public override void CreateEffectMaterials()
    {
        compositeMaterial = CreateCheckedMaterial(compositeShader, compositeMaterial);
        blurMaterial = CreateCheckedMaterial(blurShader, blurMaterial);
        prepareMaterial = CreateCheckedMaterial(prepareShader, prepareMaterial);
    }
}
