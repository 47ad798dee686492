using TalmarEngine;

// The transitions of one control or panel, with the copies between sets.
[ContractShell]
[System.Serializable]
public class TransitionSet
{
    public VexTransition[] list;

    public TransitionSet(VexTransition[] list) { this.list = list; }
    public TransitionSet() { list = new VexTransition[0]; }
    public void CopyToOthers(int sourceIndex, bool force) { ContractShellAttribute.NotBuilt("TransitionSet.CopyToOthers"); }
    public void CopyToOthers(int sourceIndex) { ContractShellAttribute.NotBuilt("TransitionSet.CopyToOthers"); }
    public void ForceCopyToOthers(int sourceIndex) { ContractShellAttribute.NotBuilt("TransitionSet.ForceCopyToOthers"); }
    public void MarkAllEdited() { ContractShellAttribute.NotBuilt("TransitionSet.MarkAllEdited"); }
    public string[] GetNames() { return ContractShellAttribute.NotBuilt<string[]>("TransitionSet.GetNames"); }
    public void CopyTo(TransitionSet target, bool copyEdited = false) { ContractShellAttribute.NotBuilt("TransitionSet.CopyTo"); }
    public void CloneInto(TransitionSet target, bool copyEdited = false) { ContractShellAttribute.NotBuilt("TransitionSet.CloneInto"); }
}
