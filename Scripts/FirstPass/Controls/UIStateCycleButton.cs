using TalmarEngine;

// A sprite control that steps through a list of states with a look each.
[ContractShell]
public class UIStateCycleButton : SpriteControlBase
{
    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef("State 1"), new AtlasAnimDef("Disabled") };
    public string[] stateLabels = new string[] { TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel };
    public TransitionSet[] transitions = new TransitionSet[] { new TransitionSet(new VexTransition[] { new VexTransition("To State 1") }), new TransitionSet(new VexTransition[] { new VexTransition("To Disabled") }) };
    [System.NonSerialized] public VexTransition prevTransition;
    public SpriteRoot[] layers = new SpriteRoot[0];
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int[,] layerStateTable;
    [System.NonSerialized] public int stateIndex;
    [System.NonSerialized] public bool stateChangeWhileDeactivated;
    public int defaultStateIndex;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool disableHoverEffect;
    [System.NonSerialized] public int overColumn;
    [System.NonSerialized] public int activeColumn;
    [System.NonSerialized] public int layerColumn;

    public virtual void SetToggleState(string stateName) { ContractShellAttribute.NotBuilt("UIStateCycleButton.SetToggleState"); }
    public virtual void SetToggleState(string stateName, bool suppressTransition) { ContractShellAttribute.NotBuilt("UIStateCycleButton.SetToggleState"); }
    public virtual void SetToggleState(int state) { ContractShellAttribute.NotBuilt("UIStateCycleButton.SetToggleState"); }
    public virtual void SetToggleState(int state, bool suppressTransition) { ContractShellAttribute.NotBuilt("UIStateCycleButton.SetToggleState"); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("UIStateCycleButton.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("UIStateCycleButton.SetClipDefs"); }
    public override TransitionSet GetTransitions(int state) { return base.GetTransitions(state); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("UIStateCycleButton.Transitions"); } set { ContractShellAttribute.NotBuilt("UIStateCycleButton.Transitions"); } }
    public override string GetStateLabel(int state) { return base.GetStateLabel(state); }
    public override void SetStateLabel(int state, string label) { base.SetStateLabel(state, label); }
    public override float EditorRowsBeforeStates(int state, bool inspector) { return base.EditorRowsBeforeStates(state, inspector); }
    public override float EditorRowsAfterStates(int state) { return base.EditorRowsAfterStates(state); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Awake() { base.Awake(); }
    public override void Start() { base.Start(); }
    public override void OnEnable() { base.OnEnable(); }
    public int StateIndex { get { return ContractShellAttribute.NotBuilt<int>("UIStateCycleButton.StateIndex"); } }
    public string StateName { get { return ContractShellAttribute.NotBuilt<string>("UIStateCycleButton.StateName"); } }
    public int ToggleState() { return ContractShellAttribute.NotBuilt<int>("UIStateCycleButton.ToggleState"); }
    public void SetLayerState(int column) { ContractShellAttribute.NotBuilt("UIStateCycleButton.SetLayerState"); }
    public void DisableMe() { ContractShellAttribute.NotBuilt("UIStateCycleButton.DisableMe"); }
    public static UIStateCycleButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIStateCycleButton>("UIStateCycleButton.Create"); }
    public static UIStateCycleButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIStateCycleButton>("UIStateCycleButton.Create"); }
}
