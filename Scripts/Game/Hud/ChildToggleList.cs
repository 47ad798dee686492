using TalmarEngine;

// Shows the descendants of one name with a label and hides the others, or hides them all.
[ContractShell]
public class ChildToggleList : MonoBehaviour
{
    public GameObject[] containerObjects;
    public GameObject labelObject;

    void Start() { ContractShellAttribute.NotBuilt("ChildToggleList.Start"); }
    public void ShowOnly(string labelText, string entryName) { ContractShellAttribute.NotBuilt("ChildToggleList.ShowOnly"); }
    public void HideAll() { ContractShellAttribute.NotBuilt("ChildToggleList.HideAll"); }
    public void ShowMatching(string entryName, GameObject root) { ContractShellAttribute.NotBuilt("ChildToggleList.ShowMatching"); }
}
