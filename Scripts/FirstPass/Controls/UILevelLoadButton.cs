using TalmarEngine;
using System.Collections;

// A push button that loads a level, optionally after bringing in a loading panel.
[ContractShell]
public class UILevelLoadButton : UIPushButton
{
    public string levelName;
    public UIPanelBase loadingPanel;

    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public void StartLoading() { ContractShellAttribute.NotBuilt("UILevelLoadButton.StartLoading"); }
    public IEnumerator LoadLevelRoutine() { ContractShellAttribute.NotBuilt("UILevelLoadButton.LoadLevelRoutine"); yield break; }
    public void OnLoadingPanelShown(UIPanelBase panel, VexTransition transition) { ContractShellAttribute.NotBuilt("UILevelLoadButton.OnLoadingPanelShown"); }
    public new static UILevelLoadButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UILevelLoadButton>("UILevelLoadButton.Create"); }
    public new static UILevelLoadButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UILevelLoadButton>("UILevelLoadButton.Create"); }
}
