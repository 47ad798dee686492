using TalmarEngine;

// A sprite radio button: looks for true, false and disabled, layers, and a group it shares with others.
[ContractShell]
public class UIRadioControlBase : SpriteControlBase, IRadioMember
{
    [System.NonSerialized] public RadioButtonGroup group;
    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef("True"), new AtlasAnimDef("False"), new AtlasAnimDef("Disabled") };
    public string[] stateLabels = new string[] { TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel };
    public TransitionSet[] transitions = new TransitionSet[] { new TransitionSet(new VexTransition[] { new VexTransition("From False"), new VexTransition("From Disabled") }), new TransitionSet(new VexTransition[] { new VexTransition("From True"), new VexTransition("From Disabled") }), new TransitionSet(new VexTransition[] { new VexTransition("From True"), new VexTransition("From False") }) };
    [System.NonSerialized] public VexTransition prevTransition;
    public SpriteRoot[] layers = new SpriteRoot[0];
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int[,] layerStates;
    [System.NonSerialized] public int stateIndex;
    [System.NonSerialized] public int layerState;
    public bool value;
    public bool useParentForGrouping = true;
    public int radioGroup;
    public bool defaultValue;
    [System.NonSerialized] public bool stateChangeWhileDeactivated;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool disableHoverEffect;

    public virtual void SetButtonState(bool suppressTransition) { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetButtonState"); }
    public virtual void SetButtonState() { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetButtonState"); }
    public virtual void SetValue(bool value, bool suppressTransition) { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetValue"); }
    public virtual void SetValue(bool value) { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetValue"); }
    public virtual bool Value { get { return ContractShellAttribute.NotBuilt<bool>("UIRadioControlBase.Value"); } set { ContractShellAttribute.NotBuilt("UIRadioControlBase.Value"); } }
    public void SetGroup(int number) { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetGroup"); }
    public void SetGroup(Transform parent) { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetGroup"); }
    public void SetGroup(GameObject parent) { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetGroup"); }
    public void PopOtherButtonsInGroup() { ContractShellAttribute.NotBuilt("UIRadioControlBase.PopOtherButtonsInGroup"); }
    public void DisableMe() { ContractShellAttribute.NotBuilt("UIRadioControlBase.DisableMe"); }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override string GetStateLabel(int state) { return base.GetStateLabel(state); }
    public override void SetStateLabel(int state, string label) { base.SetStateLabel(state, label); }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("UIRadioControlBase.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("UIRadioControlBase.SetClipDefs"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("UIRadioControlBase.Transitions"); } set { ContractShellAttribute.NotBuilt("UIRadioControlBase.Transitions"); } }
    public override TransitionSet GetTransitions(int state) { return base.GetTransitions(state); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Awake() { base.Awake(); }
    public override void Start() { base.Start(); }
    public override void OnEnable() { base.OnEnable(); }
    public static UIRadioControlBase Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIRadioControlBase>("UIRadioControlBase.Create"); }
    public static UIRadioControlBase Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIRadioControlBase>("UIRadioControlBase.Create"); }
}
