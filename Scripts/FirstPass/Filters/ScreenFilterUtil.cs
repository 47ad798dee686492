using TalmarEngine;

// Blits shared by the screen filters, and the warp pass.
[ContractShell]
public static class ScreenFilterUtil
{
    public static void RenderDistortion(Material material, RenderTexture source, RenderTexture destination, float angle, Vector2 center, Vector2 radius) { ContractShellAttribute.NotBuilt("ScreenFilterUtil.RenderDistortion"); }
    public static void Blit(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("ScreenFilterUtil.Blit"); }
    public static void BlitWithMaterial(Material material, RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("ScreenFilterUtil.BlitWithMaterial"); }
}
