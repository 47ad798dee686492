using TalmarEngine;

// Blits the picture through its shader with a texture and a number parameter.
public class TextureFloatParamFilter : ScreenFilterBase
{
    public Texture texture;
    public float amount;

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = MaterialOrPassThrough(source, destination);
        if (material == null)
            return;
        material.SetTexture(ScreenFilterProperties.FilterTexture, texture);
        material.SetFloat(ScreenFilterProperties.BlendAmount, amount);
        Graphics.Blit(source, destination, material);
    }
}
