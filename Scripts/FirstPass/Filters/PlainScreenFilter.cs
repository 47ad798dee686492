using TalmarEngine;

// Blits the picture through its shader.
[ContractShell]
public class PlainScreenFilter : ScreenFilterBase
{
    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("PlainScreenFilter.OnRenderImage"); }
}
