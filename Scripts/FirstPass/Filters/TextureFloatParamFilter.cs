using TalmarEngine;

// Blits the picture through its shader with a texture and a number parameter.
[ContractShell]
public class TextureFloatParamFilter : ScreenFilterBase
{
    public Texture texture;
    public float amount;

    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("TextureFloatParamFilter.OnRenderImage"); }
}
