using TalmarEngine;

// A text-drawn radio button: true, false and disabled looks, and a group it shares with others.
[ContractShell]
public class TextRadioButton : TextControlBase, IRadioMember
{
    [System.NonSerialized] public RadioButtonGroup group;
    public string[] stateNames = new string[] { "True", "False", "Disabled" };
    public TransitionSet[] transitions = new TransitionSet[] { new TransitionSet(new VexTransition[] { new VexTransition("From False"), new VexTransition("From Disabled") }), new TransitionSet(new VexTransition[] { new VexTransition("From True"), new VexTransition("From Disabled") }), new TransitionSet(new VexTransition[] { new VexTransition("From True"), new VexTransition("From False") }) };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel, TextControlBase.NoChangeLabel };
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int stateIndex;
    public bool value;
    public bool useParentForGrouping = true;
    public int radioGroup;
    public bool defaultValue;
    [System.NonSerialized] public bool stateChangeWhileDeactivated;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;

    public virtual void SetButtonState() { ContractShellAttribute.NotBuilt("TextRadioButton.SetButtonState"); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override void Copy(IStateControl source, CopyFlags flags) { base.Copy(source, flags); }
    public override void Copy(IStateControl source) { base.Copy(source); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override TransitionSet GetTransitions(int state) { return ContractShellAttribute.NotBuilt<TransitionSet>("TextRadioButton.GetTransitions"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("TextRadioButton.Transitions"); } set { ContractShellAttribute.NotBuilt("TextRadioButton.Transitions"); } }
    public override string GetStateLabel(int state) { return base.GetStateLabel(state); }
    public override void SetStateLabel(int state, string label) { base.SetStateLabel(state, label); }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override string[] StateNames { get { return ContractShellAttribute.NotBuilt<string[]>("TextRadioButton.StateNames"); } }
    public override void OnDestroy() { base.OnDestroy(); }
    public override void OnEnable() { base.OnEnable(); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Awake() { base.Awake(); }
    public override void Start() { base.Start(); }

    public bool Value { get { return ContractShellAttribute.NotBuilt<bool>("TextRadioButton.Value"); } set { ContractShellAttribute.NotBuilt("TextRadioButton.Value"); } }
    public void SetGroup(int number) { ContractShellAttribute.NotBuilt("TextRadioButton.SetGroup"); }
    public void SetGroup(GameObject parent) { ContractShellAttribute.NotBuilt("TextRadioButton.SetGroup"); }
    public void PopOtherButtonsInGroup() { ContractShellAttribute.NotBuilt("TextRadioButton.PopOtherButtonsInGroup"); }
    public void DisableMe() { ContractShellAttribute.NotBuilt("TextRadioButton.DisableMe"); }
    public static TextRadioButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<TextRadioButton>("TextRadioButton.Create"); }
    public static TextRadioButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<TextRadioButton>("TextRadioButton.Create"); }
}
