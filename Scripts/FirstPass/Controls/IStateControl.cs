using TalmarEngine;

// A control with states, labels per state and transitions per state, as the editing tools see it.
public interface IStateControl
{
    string Text { get; set; }
    bool fitColliderToText { get; set; }
    void UpdateCollider();
    void Copy(IStateControl source);
    void Copy(IStateControl source, CopyFlags flags);
    float EditorRowsBeforeStates(int state, bool inspector);
    float EditorRowsAfterStates(int state);
    void ChooseInvokedScript(int state, IScriptSelector selector);
    string[] GetStateNames();
    TransitionSet GetTransitions(int state);
    TransitionSet[] Transitions { get; set; }
    string GetStateLabel(int state);
    void SetStateLabel(int state, string label);
    StateElementInfo GetStateElementInfo(int state);
    object data { get; set; }
}
