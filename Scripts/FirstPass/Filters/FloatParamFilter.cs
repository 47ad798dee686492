using TalmarEngine;

// Blits the picture through its shader with one number parameter.
public class FloatParamFilter : ScreenFilterBase
{
    public float amount = 0.2f;

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = MaterialOrPassThrough(source, destination);
        if (material == null)
            return;
        material.SetFloat(ScreenFilterProperties.Amount, amount);
        Graphics.Blit(source, destination, material);
    }
}
