using TalmarEngine;

// Blends each picture into the ones before it, leaving trails: a full-size accumulation texture
// keeps a share of the old image and takes the rest from the new one.
public class AccumulationBlurFilter : ScreenFilterBase
{
    public const float MaxTrail = 0.92f;

    [System.NonSerialized] public RenderTexture accumulation;
    public float trailAmount = 0.8f;
    public bool extraSoften;

    protected override void OnDisable() { ReleaseResources(); }

    public override void CheckSupport()
    {
        if (!SystemInfo.supportsRenderTextures)
        {
            enabled = false;
            return;
        }
        base.CheckSupport();
    }

    public void ReleaseResources()
    {
        ReleaseMaterial();
        if (accumulation != null)
            Object.DestroyImmediate(accumulation);
        accumulation = null;
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (source == null)
        {
            ScreenFilterUtil.SwitchOff(this, source, destination);
            return;
        }
        Material material = MaterialOrPassThrough(source, destination);
        if (material == null)
            return;
        // A new size (or the first image) starts the trails afresh from the current image.
        if (accumulation == null || accumulation.width != source.width || accumulation.height != source.height)
        {
            if (accumulation != null)
                Object.DestroyImmediate(accumulation);
            accumulation = new RenderTexture(source.width, source.height, 0);
            ScreenFilterUtil.MarkHidden(accumulation);
            Graphics.Blit(source, accumulation);
        }
        if (extraSoften)
        {
            RenderTexture soft = RenderTexture.GetTemporary(Mathf.Max(1, source.width / 4), Mathf.Max(1, source.height / 4), 0);
            Graphics.Blit(accumulation, soft);
            Graphics.Blit(soft, accumulation);
            RenderTexture.ReleaseTemporary(soft);
        }
        trailAmount = ScreenFilterUtil.Clamp(trailAmount, 0f, MaxTrail);
        material.SetTexture(ScreenFilterProperties.AccumulationTexture, accumulation);
        material.SetFloat(ScreenFilterProperties.AccumulationWeight, 1f - trailAmount);
        Graphics.Blit(source, accumulation, material);
        Graphics.Blit(accumulation, destination);
    }
}
