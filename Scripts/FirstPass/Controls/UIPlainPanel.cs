using TalmarEngine;

// A panel with only its four mode transitions.
[ContractShell]
public class UIPlainPanel : UIPanelBase
{
    public TransitionSet transitions = new TransitionSet(new VexTransition[] { new VexTransition("Bring In Forward"), new VexTransition("Bring In Back"), new VexTransition("Dismiss Forward"), new VexTransition("Dismiss Back") });

    public override TransitionSet Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet>("UIPlainPanel.Transitions"); } }
    public static UIPlainPanel Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIPlainPanel>("UIPlainPanel.Create"); }
    public static UIPlainPanel Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIPlainPanel>("UIPlainPanel.Create"); }
}
