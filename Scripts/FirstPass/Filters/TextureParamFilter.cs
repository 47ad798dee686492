using TalmarEngine;

// Blits the picture through its shader with one texture parameter.
public class TextureParamFilter : ScreenFilterBase
{
    public Texture texture;

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = MaterialOrPassThrough(source, destination);
        if (material == null)
            return;
        material.SetTexture(ScreenFilterProperties.FilterTexture, texture);
        Graphics.Blit(source, destination, material);
    }
}
