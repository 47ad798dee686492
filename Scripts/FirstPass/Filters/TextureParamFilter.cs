using TalmarEngine;

// Blits the picture through its shader with one texture parameter.
[ContractShell]
public class TextureParamFilter : ScreenFilterBase
{
    public Texture texture;

    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("TextureParamFilter.OnRenderImage"); }
}
