using TalmarEngine;

// Blurs the camera image by sampling it at offsets scaled to the image's aspect.
public class OffsetBlurEffect : CameraEffectBase
{
    public const float OffsetBase = 0.15625f;

    public Shader blurShader;
    [System.NonSerialized] public Material blurMaterial;
    public float offsetX = 0.05f;
    public float offsetY = 0.05f;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        if (!blurMaterial)
        {
            CopyThrough(source, destination);
            return;
        }
        float aspect = (source.width * 1.0f) / (source.height * 1.0f);
        float x = offsetX * aspect * OffsetBase;
        float y = offsetY * OffsetBase;
        blurMaterial.SetVector(EffectProps.Intensity, new Vector4(x, y, x, y));
        Graphics.Blit(source, destination, blurMaterial);
    }

    public override void CreateEffectMaterials()
    {
        blurMaterial = CreateCheckedMaterial(blurShader, blurMaterial);
    }
}
