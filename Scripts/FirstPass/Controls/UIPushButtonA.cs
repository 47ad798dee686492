using TalmarEngine;

// A push button under a name of its own, so that scenes may carry it; it adds nothing.
[ContractShell]
public class UIPushButtonA : UIPushButton
{
    public UIPushButtonA() : base() { }

    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public new static UIPushButtonA Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIPushButtonA>("UIPushButtonA.Create"); }
    public new static UIPushButtonA Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIPushButtonA>("UIPushButtonA.Create"); }
}
