using TalmarEngine;

// The screen's factor against the reference resolution and the kind of platform the game runs on.
[ContractShell]
public class PlatformScreenInfo : MonoBehaviour
{
    public Vector2 referenceResolution = new Vector2(1024f, 768f);
    public Vector2 screenScale;

    public void ComputeScreenScale() { ContractShellAttribute.NotBuilt("PlatformScreenInfo.ComputeScreenScale"); }
    public Vector2 GetScreenScale() { return ContractShellAttribute.NotBuilt<Vector2>("PlatformScreenInfo.GetScreenScale"); }
    public Vector2 ScaleVector(Vector2 v) { return ContractShellAttribute.NotBuilt<Vector2>("PlatformScreenInfo.ScaleVector"); }
    public float ScaleX(float v) { return ContractShellAttribute.NotBuilt<float>("PlatformScreenInfo.ScaleX"); }
    public float ScaleY(float v) { return ContractShellAttribute.NotBuilt<float>("PlatformScreenInfo.ScaleY"); }
    public Vector2 ScreenCenter() { return ContractShellAttribute.NotBuilt<Vector2>("PlatformScreenInfo.ScreenCenter"); }
    public bool IsHandheldPlatform() { return ContractShellAttribute.NotBuilt<bool>("PlatformScreenInfo.IsHandheldPlatform"); }
    public bool IsAndroidPlatform() { return ContractShellAttribute.NotBuilt<bool>("PlatformScreenInfo.IsAndroidPlatform"); }
    public bool IsIPhonePlatform() { return ContractShellAttribute.NotBuilt<bool>("PlatformScreenInfo.IsIPhonePlatform"); }
    public bool IsWebPlatform() { return ContractShellAttribute.NotBuilt<bool>("PlatformScreenInfo.IsWebPlatform"); }
}
