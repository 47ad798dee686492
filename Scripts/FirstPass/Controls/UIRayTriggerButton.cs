using TalmarEngine;

// A push button pressed by the ray pointer.
[ContractShell]
public class UIRayTriggerButton : UIPushButton
{

    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public new static UIRayTriggerButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIRayTriggerButton>("UIRayTriggerButton.Create"); }
    public new static UIRayTriggerButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIRayTriggerButton>("UIRayTriggerButton.Create"); }
}
