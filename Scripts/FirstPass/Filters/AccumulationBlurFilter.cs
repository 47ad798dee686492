using TalmarEngine;

// Blends each picture into the ones before it, leaving trails: a full-size accumulation texture
// keeps a share of the old image and takes the rest from the new one. Each pixel moves at least
// one step of the accumulation's precision towards the new picture a frame: the kept share of a
// small difference rounds back to the old value, and in a 16-bit target a trail would otherwise
// stay for ever as a faint ghost.
public class AccumulationBlurFilter : ScreenFilterBase
{
    public const float MaxTrail = 0.92f;

    // One step of the coarsest colour channel of a render texture format (5-6-5 and 1-5-5-5: five
    // bits; 4-4-4-4: four; the others eight).
    public static float StepOf(int format)
    {
        if (format == 4 || format == 6)
            return 1f / 31f;
        if (format == 5)
            return 1f / 15f;
        return 1f / 255f;
    }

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
        // The shader reads the old image from a copy: a target is never sampled while drawn into.
        RenderTexture previous = RenderTexture.GetTemporary(accumulation.width, accumulation.height, 0, accumulation.format);
        Graphics.Blit(accumulation, previous);
        material.SetTexture(ScreenFilterProperties.AccumulationTexture, previous);
        material.SetFloat(ScreenFilterProperties.AccumulationWeight, 1f - trailAmount);
        material.SetFloat(ScreenFilterProperties.AccumulationStep, StepOf(accumulation.format));
        Graphics.Blit(source, accumulation, material);
        RenderTexture.ReleaseTemporary(previous);
        Graphics.Blit(accumulation, destination);
    }
}
