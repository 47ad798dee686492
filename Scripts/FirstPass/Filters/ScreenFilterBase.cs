using TalmarEngine;

// The base of the shader-driven screen filters: checks support and owns the filter material.
[ContractShell]
public class ScreenFilterBase : MonoBehaviour
{
    public Shader shader;
    [System.NonSerialized] public Material filterMaterial;

    protected virtual void Start() { ContractShellAttribute.NotBuilt("ScreenFilterBase.Start"); }
    protected virtual void OnDisable() { ContractShellAttribute.NotBuilt("ScreenFilterBase.OnDisable"); }
    public virtual void CheckSupport() { ContractShellAttribute.NotBuilt("ScreenFilterBase.CheckSupport"); }
    public Material GetMaterial() { return ContractShellAttribute.NotBuilt<Material>("ScreenFilterBase.GetMaterial"); }
    public void ReleaseMaterial() { ContractShellAttribute.NotBuilt("ScreenFilterBase.ReleaseMaterial"); }
}
