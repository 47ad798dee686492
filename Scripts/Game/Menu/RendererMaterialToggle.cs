using TalmarEngine;

// State of a shop row's buy button: shows the unlocked mark and disables the button once its item is unlocked.
[ContractShell]
public class RendererMaterialToggle : MonoBehaviour
{
    public GameObject item;
    public GameObject unlockedMark;
    public Material ownedMaterial;
    public new bool active = true;

    public GameObject Item
    {
        get { return ContractShellAttribute.NotBuilt<GameObject>("RendererMaterialToggle.Item"); }
        set { ContractShellAttribute.NotBuilt("RendererMaterialToggle.Item"); }
    }

    public bool Active { set { ContractShellAttribute.NotBuilt("RendererMaterialToggle.Active"); } }
    public void Deactivate() { ContractShellAttribute.NotBuilt("RendererMaterialToggle.Deactivate"); }
    void Start() { ContractShellAttribute.NotBuilt("RendererMaterialToggle.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("RendererMaterialToggle.Update"); }
}
