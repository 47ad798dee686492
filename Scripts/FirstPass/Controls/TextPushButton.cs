using TalmarEngine;

// A text-drawn push button with normal, over, active and disabled states.
[ContractShell]
public class TextPushButton : TextControlBase
{
    public string[] stateNames = new string[] { "Normal", "Over", "Active", "Disabled" };
    public TransitionSet[] transitions = new TransitionSet[] { new TransitionSet(new VexTransition[] { new VexTransition("From Over"), new VexTransition("From Active"), new VexTransition("From Disabled") }), new TransitionSet(new VexTransition[] { new VexTransition("From Normal"), new VexTransition("From Active") }), new TransitionSet(new VexTransition[] { new VexTransition("From Normal"), new VexTransition("From Over") }), new TransitionSet(new VexTransition[] { new VexTransition("From Normal"), new VexTransition("From Over"), new VexTransition("From Active") }) };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel };
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource overSound;
    public AudioSource clickSound;
    [System.NonSerialized] public VexTransition nextTransition;
    [System.NonSerialized] public int controlState;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool invokeWhileActive;
    public bool finishActiveTransition;
    [System.NonSerialized] public bool waitingForTransition;
    [System.NonSerialized] public int pendingState;
    [System.NonSerialized] public bool started;

    public virtual void SetControlState(int state, bool suppressTransition) { ContractShellAttribute.NotBuilt("TextPushButton.SetControlState"); }
    public virtual void SetControlState(int state) { ContractShellAttribute.NotBuilt("TextPushButton.SetControlState"); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override void Copy(IStateControl source, CopyFlags flags) { base.Copy(source, flags); }
    public override void Copy(IStateControl source) { base.Copy(source); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override TransitionSet GetTransitions(int state) { return ContractShellAttribute.NotBuilt<TransitionSet>("TextPushButton.GetTransitions"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("TextPushButton.Transitions"); } set { ContractShellAttribute.NotBuilt("TextPushButton.Transitions"); } }
    public override string GetStateLabel(int state) { return base.GetStateLabel(state); }
    public override void SetStateLabel(int state, string label) { base.SetStateLabel(state, label); }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override string[] StateNames { get { return ContractShellAttribute.NotBuilt<string[]>("TextPushButton.StateNames"); } }
    public override void OnDisable() { base.OnDisable(); }
    public override void OnEnable() { base.OnEnable(); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Start() { base.Start(); }

    public int ControlState { get { return ContractShellAttribute.NotBuilt<int>("TextPushButton.ControlState"); } }
    public static TextPushButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<TextPushButton>("TextPushButton.Create"); }
    public static TextPushButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<TextPushButton>("TextPushButton.Create"); }
}
