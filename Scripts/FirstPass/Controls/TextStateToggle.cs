using TalmarEngine;

// A text-drawn control that steps through a list of named states.
[ContractShell]
public class TextStateToggle : TextControlBase
{
    public string[] stateNames = new string[] { "State 1", "Disabled" };
    public TransitionSet[] transitions = new TransitionSet[] { new TransitionSet(new VexTransition[] { new VexTransition("To State 1") }), new TransitionSet(new VexTransition[] { new VexTransition("To Disabled") }) };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel };
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int stateIndex;
    public int defaultStateIndex;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;

    public virtual void SetToggleState(string stateName) { ContractShellAttribute.NotBuilt("TextStateToggle.SetToggleState"); }
    public virtual void SetToggleState(int state) { ContractShellAttribute.NotBuilt("TextStateToggle.SetToggleState"); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override void Copy(IStateControl source, CopyFlags flags) { base.Copy(source, flags); }
    public override void Copy(IStateControl source) { base.Copy(source); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override TransitionSet GetTransitions(int state) { return ContractShellAttribute.NotBuilt<TransitionSet>("TextStateToggle.GetTransitions"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("TextStateToggle.Transitions"); } set { ContractShellAttribute.NotBuilt("TextStateToggle.Transitions"); } }
    public override string GetStateLabel(int state) { return base.GetStateLabel(state); }
    public override void SetStateLabel(int state, string label) { base.SetStateLabel(state, label); }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override string[] StateNames { get { return ContractShellAttribute.NotBuilt<string[]>("TextStateToggle.StateNames"); } }
    public override float EditorRowsBeforeStates(int state, bool inspector) { return base.EditorRowsBeforeStates(state, inspector); }
    public override float EditorRowsAfterStates(int state) { return base.EditorRowsAfterStates(state); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Start() { base.Start(); }
    public override void Awake() { base.Awake(); }

    public int StateIndex { get { return ContractShellAttribute.NotBuilt<int>("TextStateToggle.StateIndex"); } }
    public string StateName { get { return ContractShellAttribute.NotBuilt<string>("TextStateToggle.StateName"); } }
    public int ToggleState() { return ContractShellAttribute.NotBuilt<int>("TextStateToggle.ToggleState"); }
    public void DisableMe() { ContractShellAttribute.NotBuilt("TextStateToggle.DisableMe"); }
    public static TextStateToggle Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<TextStateToggle>("TextStateToggle.Create"); }
    public static TextStateToggle Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<TextStateToggle>("TextStateToggle.Create"); }
}
