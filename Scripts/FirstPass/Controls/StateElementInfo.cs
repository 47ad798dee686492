using TalmarEngine;

// What the editing tools show of one state of a control.
public class StateElementInfo
{
    public AtlasAnimDef stateObj;
    public TransitionSet transitions;
    public string stateLabel;
}
