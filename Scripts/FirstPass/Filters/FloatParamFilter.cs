using TalmarEngine;

// Blits the picture through its shader with one number parameter.
[ContractShell]
public class FloatParamFilter : ScreenFilterBase
{
    public float amount = 0.2f;

    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("FloatParamFilter.OnRenderImage"); }
}
