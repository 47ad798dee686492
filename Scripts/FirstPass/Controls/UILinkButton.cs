using TalmarEngine;

// A push button that opens an address when the device is online.
[ContractShell]
public class UILinkButton : UIPushButton
{
    public string url;

    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public void OpenLink() { ContractShellAttribute.NotBuilt("UILinkButton.OpenLink"); }
    public new static UILinkButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UILinkButton>("UILinkButton.Create"); }
    public new static UILinkButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UILinkButton>("UILinkButton.Create"); }
}
