using TalmarEngine;

// Local contrast: the image pushed away from its blurred quarter-size copy by an intensity, where
// the two differ by more than a threshold.
public class UnsharpContrastEffect : CameraEffectBase
{
    [System.NonSerialized] public Material separableBlurMaterial;
    [System.NonSerialized] public Material contrastCompositeMaterial;
    public Shader separableBlurShader;
    public Shader contrastCompositeShader;
    public float intensity = 0.5f;
    public float threshold;
    public float blurSpread = 1.0f;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        if (!separableBlurMaterial || !contrastCompositeMaterial)
        {
            CopyThrough(source, destination);
            return;
        }
        RenderTexture half = RenderTexture.GetTemporary(checked((int)(source.width / 2.0)), checked((int)(source.height / 2.0)), 0);
        int qw = checked((int)(source.width / 4.0));
        int qh = checked((int)(source.height / 4.0));
        RenderTexture quarterA = RenderTexture.GetTemporary(qw, qh, 0);
        RenderTexture quarterB = RenderTexture.GetTemporary(qw, qh, 0);
        Graphics.Blit(source, half);
        Graphics.Blit(half, quarterA);
        BlurSteps.Step(separableBlurMaterial, quarterA, quarterB, (blurSpread * 1.0f) / quarterA.height,
                       (blurSpread * 1.0f) / quarterA.width);
        contrastCompositeMaterial.SetTexture(EffectProps.BlurredTex, quarterA);
        contrastCompositeMaterial.SetFloat(EffectProps.Intensity, intensity);
        contrastCompositeMaterial.SetFloat(EffectProps.Threshold, threshold);
        Graphics.Blit(source, destination, contrastCompositeMaterial);
        RenderTexture.ReleaseTemporary(half);
        RenderTexture.ReleaseTemporary(quarterA);
        RenderTexture.ReleaseTemporary(quarterB);
    }

    public override void CreateEffectMaterials()
    {
        contrastCompositeMaterial = CreateCheckedMaterial(contrastCompositeShader, contrastCompositeMaterial);
        separableBlurMaterial = CreateCheckedMaterial(separableBlurShader, separableBlurMaterial);
    }
}
