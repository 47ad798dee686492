using TalmarEngine;

// Sets its renderer's visibility at start and removes its object on request.
[ContractShell]
public class RendererHider : MonoBehaviour
{
    public bool startVisible = true;

    void Start() { ContractShellAttribute.NotBuilt("RendererHider.Start"); }
    public void DestroySelf() { ContractShellAttribute.NotBuilt("RendererHider.DestroySelf"); }
}
