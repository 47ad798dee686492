using TalmarEngine;

// The menu's three-way selector of the detail level; options above the device's top level are locked.
[ContractShell]
public class DetailLevelSelector : MonoBehaviour
{
    public GameObject lowButton;
    public GameObject mediumButton;
    public GameObject highButton;
    public GameObject lockHint;
    public Vector3 lowRest;
    public Vector3 mediumRest;
    public Vector3 highRest;

    public void SetUpSelector() { ContractShellAttribute.NotBuilt("DetailLevelSelector.SetUpSelector"); }
    public void OnLowChosen(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("DetailLevelSelector.OnLowChosen"); }
    public void OnMediumChosen(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("DetailLevelSelector.OnMediumChosen"); }
    public void OnHighChosen(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("DetailLevelSelector.OnHighChosen"); }
    public void ShowLevel(string level) { ContractShellAttribute.NotBuilt("DetailLevelSelector.ShowLevel"); }
    public void SetShown(bool shown) { ContractShellAttribute.NotBuilt("DetailLevelSelector.SetShown"); }
    public void SetChildRenderers(GameObject parent, bool enabled) { ContractShellAttribute.NotBuilt("DetailLevelSelector.SetChildRenderers"); }
    public void RestoreButtonPositions() { ContractShellAttribute.NotBuilt("DetailLevelSelector.RestoreButtonPositions"); }
}
