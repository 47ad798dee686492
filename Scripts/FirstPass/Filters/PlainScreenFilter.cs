using TalmarEngine;

// Blits the picture through its shader.
public class PlainScreenFilter : ScreenFilterBase
{
    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = MaterialOrPassThrough(source, destination);
        if (material != null)
            Graphics.Blit(source, destination, material);
    }
}
