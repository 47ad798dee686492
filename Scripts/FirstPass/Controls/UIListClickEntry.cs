using TalmarEngine;

// A list item button that reports clicks without taking the selection.
[ContractShell]
public class UIListClickEntry : UIListEntry
{
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public new static UIListClickEntry Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIListClickEntry>("UIListClickEntry.Create"); }
    public new static UIListClickEntry Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIListClickEntry>("UIListClickEntry.Create"); }
}
