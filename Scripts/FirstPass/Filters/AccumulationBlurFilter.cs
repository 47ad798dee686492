using TalmarEngine;

// Blends each picture into the ones before it, leaving trails.
[ContractShell]
public class AccumulationBlurFilter : ScreenFilterBase
{
    [System.NonSerialized] public RenderTexture accumulation;
    public float trailAmount = 0.8f;
    public bool extraSoften;

    protected override void Start() { base.Start(); }
    protected override void OnDisable() { base.OnDisable(); }
    public override void CheckSupport() { base.CheckSupport(); }
    public void ReleaseResources() { ContractShellAttribute.NotBuilt("AccumulationBlurFilter.ReleaseResources"); }
    public void OnRenderImage(RenderTexture source, RenderTexture destination) { ContractShellAttribute.NotBuilt("AccumulationBlurFilter.OnRenderImage"); }
}
