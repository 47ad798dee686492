using TalmarEngine;

// A button with four looks (normal, over, active, disabled), transitions between them, layer sprites
// that follow its look, and an action invoked on the chosen pointer event.
[ContractShell]
public class UIPushButton : SpriteControlBase
{
    public const string NormalStateName = "Normal";
    public const string OverStateName = "Over";
    public const string ActiveStateName = "Active";
    public const string DisabledStateName = "Disabled";
    public const string NormalLayerState = "Normal";
    public const string OverLayerState = "Over";
    public const string ActiveLayerState = "Active";
    public const string DisabledLayerState = "Disabled";
    public const string FromNormalTransition = "From Normal";
    public const string FromOverTransition = "From Over";
    public const string FromActiveTransition = "From Active";
    public const string FromDisabledTransition = "From Disabled";

    public AtlasAnimDef[] states = new AtlasAnimDef[]
    {
        new AtlasAnimDef(NormalStateName), new AtlasAnimDef(OverStateName),
        new AtlasAnimDef(ActiveStateName), new AtlasAnimDef(DisabledStateName)
    };
    public TransitionSet[] transitions = new TransitionSet[]
    {
        new TransitionSet(new VexTransition[] { new VexTransition(FromOverTransition), new VexTransition(FromActiveTransition), new VexTransition(FromDisabledTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(FromNormalTransition), new VexTransition(FromActiveTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(FromNormalTransition), new VexTransition(FromOverTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(FromNormalTransition), new VexTransition(FromOverTransition), new VexTransition(FromActiveTransition) })
    };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel };
    public SpriteRoot[] layers = new SpriteRoot[0];
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundOnOver;
    public AudioSource soundOnClick;
    [System.NonSerialized] public VexTransition pendingTransition;
    [System.NonSerialized] public int[,] layerStates;
    [System.NonSerialized] public int controlState;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool invokeWhileActive;
    public bool waitForActiveTransition;
    [System.NonSerialized] public bool endListenerAttached;
    [System.NonSerialized] public int pendingState;

    public virtual void SetControlState(int state, bool suppressTransition) { ContractShellAttribute.NotBuilt("UIPushButton.SetControlState"); }
    public virtual void SetControlState(int state) { ContractShellAttribute.NotBuilt("UIPushButton.SetControlState"); }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("UIPushButton.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("UIPushButton.SetClipDefs"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("UIPushButton.Transitions"); } set { ContractShellAttribute.NotBuilt("UIPushButton.Transitions"); } }
    public override TransitionSet GetTransitions(int state) { return base.GetTransitions(state); }
    public override string GetStateLabel(int state) { return base.GetStateLabel(state); }
    public override void SetStateLabel(int state, string label) { base.SetStateLabel(state, label); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Start() { base.Start(); }
    public override void OnEnable() { base.OnEnable(); }
    public override void OnDisable() { base.OnDisable(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }

    public int ControlState { get { return ContractShellAttribute.NotBuilt<int>("UIPushButton.ControlState"); } }
    public static UIPushButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIPushButton>("UIPushButton.Create"); }
    public static UIPushButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIPushButton>("UIPushButton.Create"); }
}
