using TalmarEngine;

// A panel with only its four mode transitions.
public class UIPlainPanel : UIPanelBase
{
    public TransitionSet transitions = new TransitionSet(NewModeTransitions(0));

    public override TransitionSet Transitions { get { return transitions; } }
    public static UIPlainPanel Create(string name, Vector3 pos) { return NewPanelObject<UIPlainPanel>(name, pos); }
    public static UIPlainPanel Create(string name, Vector3 pos, Quaternion rotation) { return NewPanelObject<UIPlainPanel>(name, pos, rotation); }
}
