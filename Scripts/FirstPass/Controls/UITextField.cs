using TalmarEngine;

// A text entry field: a sprite surface, a label clipped to its text area, a caret and the keyboard focus.
[ContractShell]
public class UITextField : SpriteControlBase, IKeyFocusable
{
    public const string FieldStateName = "Field Surface";
    public const string CaretStateName = "Caret";
    public const string CaretTransitionName = "Caret Flash";
    public const string CaretObjectSuffix = " - Caret";
    public const string DefaultMaskingCharacter = "*";
    public const string LabelSeedText = "|";

    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef(FieldStateName), new AtlasAnimDef(CaretStateName) };
    public TransitionSet[] transitions = new TransitionSet[] { null, new TransitionSet(new VexTransition[] { new VexTransition(CaretTransitionName) }) };
    public string maskingCharacter = DefaultMaskingCharacter;
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    [System.NonSerialized] public CommitDelegate commitDelegate;
    [System.NonSerialized] public ValidationDelegate validationDelegate;
    public AudioSource typingSound;
    public AudioSource fullSound;
    [System.NonSerialized] public AtlasSpriteAlt caret;
    [System.NonSerialized] public FocusDelegate focusDelegate;
    public Vector2 margins;
    [System.NonSerialized] public Rect3D textClip;
    [System.NonSerialized] public Vector2 textAreaTopLeft;
    [System.NonSerialized] public Vector2 textAreaBottomRight;
    public int maxLength;
    public bool multiline;
    public bool password;
    public Vector2 caretSize;
    public int caretAnchor = 6;
    public Vector3 caretOffset = new Vector3(0f, 0f, -0.1f);
    public bool showCaretOnMobile;
    [System.NonSerialized] public bool exceededMaxLength;
    public int keyboardType;
    public bool autocorrection;
    public bool alert;
    public bool hideInput;
    public bool refuseFocus;
    public bool commitOnLostFocus;
    public POINTER_INFO.EVENT_KIND focusEvent = POINTER_INFO.EVENT_KIND.Press;
    [System.NonSerialized] public int insertionPoint;
    [System.NonSerialized] public Vector3 lastPosition;
    [System.NonSerialized] public Quaternion lastRotation;
    [System.NonSerialized] public Vector3 lastScale;
    [System.NonSerialized] public bool hasFocus;
    [System.NonSerialized] public Vector3 textOrigin;

    // The keyboard-focus members, in member order.
    public virtual void LostFocus() { ContractShellAttribute.NotBuilt("UITextField.LostFocus"); }
    public virtual string SetInputText(string inputText, ref int insertion) { return ContractShellAttribute.NotBuilt<string>("UITextField.SetInputText"); }
    public virtual string GetInputText(ref KEYBOARD_INFO info) { return ContractShellAttribute.NotBuilt<string>("UITextField.GetInputText"); }
    public virtual void Commit() { ContractShellAttribute.NotBuilt("UITextField.Commit"); }
    public virtual void SetCommitDelegate(CommitDelegate del) { ContractShellAttribute.NotBuilt("UITextField.SetCommitDelegate"); }
    public virtual string Content { get { return ContractShellAttribute.NotBuilt<string>("UITextField.Content"); } }
    public virtual void MoveInsertionUp() { ContractShellAttribute.NotBuilt("UITextField.MoveInsertionUp"); }
    public virtual void MoveInsertionDown() { ContractShellAttribute.NotBuilt("UITextField.MoveInsertionDown"); }

    public void OnDrawGizmos() { ContractShellAttribute.NotBuilt("UITextField.OnDrawGizmos"); }
    public override void EditorSync() { base.EditorSync(); }
    public override bool IsClipped { get { return base.IsClipped; } set { base.IsClipped = value; } }
    public override Rect3D ClipRegion { get { return base.ClipRegion; } set { base.ClipRegion = value; } }
    public override void SetHidden(bool hidden) { base.SetHidden(hidden); }
    public override void ClearClip() { base.ClearClip(); }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Start() { base.Start(); }
    public override void Awake() { base.Awake(); }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("UITextField.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("UITextField.SetClipDefs"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("UITextField.Transitions"); } set { ContractShellAttribute.NotBuilt("UITextField.Transitions"); } }
    public override TransitionSet GetTransitions(int state) { return base.GetTransitions(state); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override bool GotFocus() { return base.GotFocus(); }
    public override IUIObjectContainer Container { get { return base.Container; } set { base.Container = value; } }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }

    public void SetMargins(float x, float y) { ContractShellAttribute.NotBuilt("UITextField.SetMargins"); }
    public void UpdateClip() { ContractShellAttribute.NotBuilt("UITextField.UpdateClip"); }
    public void PositionCaret(bool scroll) { ContractShellAttribute.NotBuilt("UITextField.PositionCaret"); }
    public void PositionCaret() { ContractShellAttribute.NotBuilt("UITextField.PositionCaret"); }
    public void ShowCaret() { ContractShellAttribute.NotBuilt("UITextField.ShowCaret"); }
    public void HideCaret() { ContractShellAttribute.NotBuilt("UITextField.HideCaret"); }
    public void CreateCaret() { ContractShellAttribute.NotBuilt("UITextField.CreateCaret"); }
    public void SetInsertionPointFromPosition(Vector3 point) { ContractShellAttribute.NotBuilt("UITextField.SetInsertionPointFromPosition"); }
    public void AddCommitDelegate(CommitDelegate del) { ContractShellAttribute.NotBuilt("UITextField.AddCommitDelegate"); }
    public void RemoveCommitDelegate(CommitDelegate del) { ContractShellAttribute.NotBuilt("UITextField.RemoveCommitDelegate"); }
    public void SetFocusDelegate(FocusDelegate del) { ContractShellAttribute.NotBuilt("UITextField.SetFocusDelegate"); }
    public void AddFocusDelegate(FocusDelegate del) { ContractShellAttribute.NotBuilt("UITextField.AddFocusDelegate"); }
    public void RemoveFocusDelegate(FocusDelegate del) { ContractShellAttribute.NotBuilt("UITextField.RemoveFocusDelegate"); }
    public void SetValidationDelegate(ValidationDelegate del) { ContractShellAttribute.NotBuilt("UITextField.SetValidationDelegate"); }
    public void AddValidationDelegate(ValidationDelegate del) { ContractShellAttribute.NotBuilt("UITextField.AddValidationDelegate"); }
    public void RemoveValidationDelegate(ValidationDelegate del) { ContractShellAttribute.NotBuilt("UITextField.RemoveValidationDelegate"); }
    public bool ExceededMaxLength { get { return ContractShellAttribute.NotBuilt<bool>("UITextField.ExceededMaxLength"); } }
    public static UITextField Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UITextField>("UITextField.Create"); }
    public static UITextField Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UITextField>("UITextField.Create"); }
}
