using TalmarEngine;

// A text entry field: a sprite surface, a label clipped to its text area, a caret and the keyboard focus.
// The field keeps a typed text as it was typed (the label shows what its font can draw) and keeps
// its insertion point within the text, whatever a keyboard hands it.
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

    // Set while a keyboard change assigns the text, so that the change reports one value change.
    [System.NonSerialized] bool holdValueChanged;

    // The keyboard-focus members, in member order.
    public virtual void LostFocus()
    {
        if (commitOnLostFocus)
            Commit();
        hasFocus = false;
        HideCaret();
    }

    public virtual string SetInputText(string inputText, ref int insertion)
    {
        string s = inputText ?? "";
        if (!multiline)
        {
            s = RemoveFirst(s, '\n');
            s = RemoveFirst(s, '\r');
            if (isDeleted)
                return text;
        }
        if (validationDelegate != null)
        {
            s = validationDelegate(this, s);
            if (isDeleted)
                return text;
            // A validator that answers nothing refuses the change.
            if (s == null)
                s = text ?? "";
        }
        if (maxLength > 0 && s.Length > maxLength)
        {
            int kept = CutLength(s, maxLength);
            AssignQuietly(s.Substring(0, kept));
            insertionPoint = Mathf.Clamp(insertion, 0, kept);
            exceededMaxLength = true;
            if (valueChangedDelegate != null)
                valueChangedDelegate(this);
            if (fullSound != null)
                fullSound.PlayOneShot(fullSound.clip);
        }
        else
        {
            AssignQuietly(s);
            insertionPoint = Mathf.Clamp(insertion, 0, TextLength());
            if (typingSound != null)
                typingSound.PlayOneShot(typingSound.clip);
            if (valueChangedDelegate != null)
                valueChangedDelegate(this);
        }
        if (isDeleted)
            return text;
        if (caret != null && caret.IsHidden() && hasFocus)
            caret.SetHidden(false);
        PositionCaret(true);
        if (UIManager.Exists() && UIManager.Instance.FocusObject == null && !commitOnLostFocus)
            Commit();
        return text;
    }

    public virtual string GetInputText(ref KEYBOARD_INFO info)
    {
        info.insertionPoint = insertionPoint;
        info.keyboardType = keyboardType;
        info.autocorrection = autocorrection;
        info.multiline = multiline;
        info.secure = password;
        info.alert = alert;
        info.hideInput = hideInput;
        ShowCaret();
        return text;
    }

    public virtual void Commit()
    {
        if (scriptWithMethodToInvoke != null && !string.IsNullOrEmpty(methodToInvoke))
            scriptWithMethodToInvoke.Invoke(methodToInvoke, 0f);
        if (commitDelegate != null)
            commitDelegate(this);
    }

    public virtual void SetCommitDelegate(CommitDelegate del) { commitDelegate = del; }
    public virtual string Content { get { return Text; } }

    public virtual void MoveInsertionUp() { MoveInsertionLines(1f); }
    public virtual void MoveInsertionDown() { MoveInsertionLines(-1f); }

    public void OnDrawGizmos()
    {
        Gizmos.color = new Color(1f, 0f, 0.5f, 1f);
        Gizmos.DrawLine(textClip.ptTopLeft, textClip.ptTopRight);
        Gizmos.DrawLine(textClip.ptTopRight, textClip.ptBottomRight);
        Gizmos.DrawLine(textClip.ptBottomRight, textClip.ptBottomLeft);
        Gizmos.DrawLine(textClip.ptBottomLeft, textClip.ptTopLeft);
    }

    public override void EditorSync() { EditorSyncWith<UITextFieldSnapshot>(); }

    public override bool IsClipped
    {
        set
        {
            if (clipExempt)
                return;
            base.IsClipped = value;
            UpdateClip();
        }
    }

    public override Rect3D ClipRegion
    {
        set
        {
            if (clipExempt)
                return;
            base.ClipRegion = value;
            UpdateClip();
        }
    }

    public override void SetHidden(bool hidden)
    {
        base.SetHidden(hidden);
        if (caret != null)
            caret.SetHidden(hidden || !hasFocus);
        if (!hidden)
            UpdateClip();
    }

    public override void ClearClip()
    {
        if (clipExempt)
            return;
        base.ClearClip();
        UpdateClip();
    }

    public override void ResetAppliedUVs()
    {
        if (states != null && states.Length > 0 && states[0] != null && states[0].frames.Length > 0)
            frame = new SPRITE_FRAME(states[0].frames[0]);
        base.ResetAppliedUVs();
    }


    public override void Start()
    {
        if (hasStarted)
            return;
        base.Start();
        if (label == null)
        {
            // Making the label changes no value: neither assignment is reported.
            AssignQuietly(LabelSeedText);
            AssignQuietly("");
        }
        if (label != null)
        {
            label.maskMode = password;
            label.passwordMask = maskingCharacter;
            label.multiline = multiline;
            textOrigin = label.transform.localPosition;
            SetMargins(margins.x, margins.y);
        }
        insertionPoint = TextLength();
        if (Application.isPlaying)
        {
            if (collider == null)
                AddCollider();
            int platform = (int)Application.platform;
            if ((platform != 8 && platform != 11) || showCaretOnMobile)
                CreateCaret();
        }
        lastPosition = transform.position;
        lastRotation = transform.rotation;
        lastScale = transform.lossyScale;
        UpdateClip();
        if (Batched() && IsHidden())
            SetHidden(true);
    }

    public override void Awake()
    {
        base.Awake();
        AnchorLabelsTopLeft();
    }

    // A label made later sits at its upper-left corner and is left-aligned.
    void AnchorLabelsTopLeft()
    {
        labelAnchor = 0;
        labelAlignment = 0;
    }

    public override AtlasAnimDef[] GetClipDefs() { return states; }
    public override void SetClipDefs(AtlasAnimDef[] defs) { states = defs; }
    public override TransitionSet[] Transitions { get { return transitions; } set { transitions = value; } }

    public override TransitionSet GetTransitions(int state) { return ControlSupport.TransitionAt(transitions, state); }

    public override void ChooseInvokedScript(int state, IScriptSelector selector)
    {
        scriptWithMethodToInvoke = selector.SelectScript(scriptWithMethodToInvoke, ref methodToInvoke);
    }

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        if (inputEnabled && !IsHidden())
        {
            if (inputDelegate != null)
                inputDelegate(ref ptr);
            if (isDeleted)
                return;
            if (inputEnabled && !IsHidden() && ptr.inputEvent == focusEvent && focusDelegate != null)
                focusDelegate(this);
            if (isDeleted)
                return;
        }
        base.OnInput(ref ptr);
    }

    public override bool GotFocus()
    {
        if (refuseFocus)
            return false;
        hasFocus = inputEnabled;
        return hasFocus;
    }

    public override IUIObjectContainer Container
    {
        set
        {
            if (!ReferenceEquals(value, container) && caret != null)
            {
                if (container != null)
                    container.RemoveChild(caret.gameObject);
                if (value != null)
                    value.AddChild(caret.gameObject);
            }
            base.Container = value;
        }
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UITextField b = source as UITextField;
        if (b == null)
            return;
        if ((flags & CopyFlags.Settings) != 0)
        {
            maxLength = b.maxLength;
            multiline = b.multiline;
            password = b.password;
            maskingCharacter = b.maskingCharacter;
            refuseFocus = b.refuseFocus;
            focusEvent = b.focusEvent;
            margins = b.margins;
            keyboardType = b.keyboardType;
            autocorrection = b.autocorrection;
            alert = b.alert;
            hideInput = b.hideInput;
            typingSound = b.typingSound;
            fullSound = b.fullSound;
        }
        if ((flags & CopyFlags.Invocation) != 0)
        {
            scriptWithMethodToInvoke = b.scriptWithMethodToInvoke;
            methodToInvoke = b.methodToInvoke;
        }
        if ((flags & CopyFlags.Appearance) != 0)
        {
            if (caret != null && b.caret != null)
                caret.Copy(b.caret);
            caretSize = b.caretSize;
            caretOffset = b.caretOffset;
            caretAnchor = b.caretAnchor;
            showCaretOnMobile = b.showCaretOnMobile;
        }
        if ((flags & CopyFlags.State) != 0)
        {
            insertionPoint = b.insertionPoint;
            Text = b.Text;
        }
        SetMargins(margins.x, margins.y);
    }

    public override string Text
    {
        set
        {
            string t = value;
            bool hadLabel = label != null;
            if (Application.isPlaying && !hasStarted)
                Start();
            bool atEnd = text == null || insertionPoint == text.Length;
            base.Text = t;
            // The label may drop what its font cannot draw; the field keeps what it was given.
            text = t;
            if (maxLength > 0)
                exceededMaxLength = t != null && t.Length > maxLength;
            if (!hadLabel && label != null)
            {
                label.transform.localPosition = new Vector3(-0.5f * quadWidth + margins.x, 0.5f * quadHeight + margins.y, 0f);
                label.dropMissingGlyphs = true;
                label.colorTagsEnabled = false;
                label.multiline = multiline;
                // The text area and the label's home must be known before the caret scrolls it.
                textOrigin = label.transform.localPosition;
                SetMargins(margins.x, margins.y);
            }
            if (transform.position != lastPosition || transform.rotation != lastRotation || transform.lossyScale != lastScale)
            {
                lastPosition = transform.position;
                lastRotation = transform.rotation;
                lastScale = transform.lossyScale;
                UpdateClip();
            }
            if (atEnd)
                insertionPoint = TextLength();
            insertionPoint = Mathf.Clamp(insertionPoint, 0, TextLength());
            PositionCaret(true);
            if (!holdValueChanged && valueChangedDelegate != null)
                valueChangedDelegate(this);
        }
    }

    public void SetMargins(float x, float y)
    {
        margins = new Vector2(x, y);
        Vector3 c = GetCenter();
        float w = quadWidth, h = quadHeight;
        textAreaTopLeft = new Vector2(c.x + x - w * 0.5f, c.y - y + h * 0.5f);
        textAreaBottomRight = new Vector2(c.x - x + w * 0.5f, c.y + y - h * 0.5f);
        if (label == null)
            return;
        if (!multiline)
        {
            label.wrapWidth = 0f;
            return;
        }
        float width;
        switch ((int)label.BlockAnchor)
        {
            case 0: case 3: case 6:
                width = textAreaBottomRight.x - textOrigin.x;
                break;
            case 1: case 4: case 7:
                width = (textAreaBottomRight.x - textAreaTopLeft.x) * 2f - 2f * Mathf.Abs(textOrigin.x);
                break;
            case 2: case 5: case 8:
                width = textOrigin.x - textAreaTopLeft.x;
                break;
            default:
                width = 0f;
                break;
        }
        float scale = label.transform.localScale.x;
        label.wrapWidth = scale != 0f ? width / scale : 0f;
    }

    public void UpdateClip()
    {
        if (label == null)
            return;
        Vector2 a = textAreaTopLeft, b = textAreaBottomRight;
        if (IsClipped)
        {
            Rect r = localClipRect;
            Vector2 a0 = a, b0 = b;
            a.x = ClampBetween(r.x, a0.x, b0.x);
            b.x = ClampBetween(r.x + r.width, a0.x, b0.x);
            a.y = ClampBetween(r.y + r.height, b0.y, a0.y);
            b.y = ClampBetween(r.y, b0.y, a0.y);
        }
        Rect3D local = new Rect3D(new Vector3(a.x, a.y, 0f), new Vector3(b.x, a.y, 0f), new Vector3(a.x, b.y, 0f));
        textClip = Rect3D.Transformed(local, transform.localToWorldMatrix);
        label.ClipRegion = textClip;
        if (caret != null)
            caret.ClipRegion = textClip;
    }

    // Three names for the clip refresh, for whoever moves the field by hand.
    public void RefreshClip() { UpdateClip(); }
    public void FieldMoved() { UpdateClip(); }
    public void FieldResized() { UpdateClip(); }

    public void PositionCaret(bool scroll)
    {
        if (label == null)
            return;
        if (caret == null)
        {
            ScrollText(scroll);
            return;
        }
        Vector3 k;
        if (ScrollStep(scroll, out k))
        {
            PositionCaret(false);
            label.ClipRegion = textClip;
            return;
        }
        VexTransition flash = CaretTransition();
        if (flash != null)
            flash.Halt();
        caret.transform.localPosition = k;
        if (flash != null)
            flash.Run();
        if (caret.clips != null && caret.clips.Length > 0)
            caret.PlayClip(0);
        caret.ClipRegion = textClip;
    }

    public void PositionCaret() { PositionCaret(true); }

    public void ShowCaret()
    {
        if (caret == null)
            return;
        UpdateClip();
        caret.SetHidden(false);
        PositionCaret(true);
        if (!caret.IsHidden())
        {
            VexTransition flash = CaretTransition();
            if (flash != null)
                flash.Run();
            if (caret.clips != null && caret.clips.Length > 0)
                caret.PlayClip(0);
        }
    }

    public void HideCaret()
    {
        if (caret == null)
            return;
        VexTransition flash = CaretTransition();
        if (flash != null)
            flash.Halt();
        caret.SetHidden(true);
    }

    public void CreateCaret()
    {
        if (!Application.isPlaying)
            return;
        GameObject go = new GameObject(name + CaretObjectSuffix);
        go.transform.parent = transform;
        go.transform.localPosition = Vector3.zero;
        go.transform.localRotation = Quaternion.identity;
        go.transform.localScale = Vector3.one;
        go.layer = gameObject.layer;
        caret = (AtlasSpriteAlt)go.AddComponent(typeof(AtlasSpriteAlt));
        caret.SetFacingPlane(facingPlane);
        caret.SetOffset(caretOffset);
        caret.SetPivot((PIVOT)caretAnchor);
        caret.keepAcrossLevels = keepAcrossLevels;
        if (!Batched())
        {
            if (caret.quadMesh != null && renderer != null)
                caret.SetMaterial(renderer.sharedMaterial);
        }
        else if (batcher == null)
        {
            Debug.LogError(KitNames.NoBatcher(this));
        }
        else
        {
            caret.SetBatched(true);
            batcher.Attach(caret);
            caret.SetSortLayer(sortLayer + 1);
        }
        caret.matchScreenPixels = matchScreenPixels;
        if (!sizeFromFrame)
            caret.Configure(caretSize.x, caretSize.y);
        else
            caret.sizeFromFrame = true;
        if (states != null && states.Length > 1 && states[1] != null && states[1].frames.Length > 0)
        {
            AtlasAnimDef look = new AtlasAnimDef();
            look.CopyFrom(states[1]);
            caret.ReplaceClips(new AtlasAnimDef[] { look });
            caret.PlayClip(0);
        }
        caret.viewCamera = ViewCamera;
        caret.UseCamera(ViewCamera);
        caret.SetHidden(true);
        VexTransition flash = CaretTransition();
        if (flash != null)
            flash.SetSubject(go);
        PositionCaret(true);
        if (container != null)
            container.AddSubject(go);
        if (matchScreenPixels)
        {
            if (!caret.HasStarted())
                caret.Start();
            caret.Configure(caretSize.x, caretSize.y);
        }
    }

    public void SetInsertionPointFromPosition(Vector3 point)
    {
        if (caret == null || label == null)
            return;
        insertionPoint = Mathf.Clamp(label.ShownToStrippedIndex(label.NearestCaretIndex(point)), 0, TextLength());
        if (UIManager.Exists())
            UIManager.Instance.InsertionPoint = insertionPoint;
        PositionCaret(true);
    }

    public void AddCommitDelegate(CommitDelegate del) { commitDelegate += del; }
    public void RemoveCommitDelegate(CommitDelegate del) { commitDelegate -= del; }
    public void SetFocusDelegate(FocusDelegate del) { focusDelegate = del; }
    public void AddFocusDelegate(FocusDelegate del) { focusDelegate += del; }
    public void RemoveFocusDelegate(FocusDelegate del) { focusDelegate -= del; }
    public void SetValidationDelegate(ValidationDelegate del) { validationDelegate = del; }
    public void AddValidationDelegate(ValidationDelegate del) { validationDelegate += del; }
    public void RemoveValidationDelegate(ValidationDelegate del) { validationDelegate -= del; }
    public bool ExceededMaxLength { get { return exceededMaxLength; } }

    public static UITextField Create(string name, Vector3 pos) { return ControlSupport.NewObject<UITextField>(name, pos); }

    public static UITextField Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<UITextField>(name, pos, rotation); }

    // ---- helpers ----

    int TextLength() { return text == null ? 0 : text.Length; }

    // Where a text past the limit is cut: at the limit, or one before it where the limit falls
    // inside a surrogate pair (an emoji). Half a pair is no text: it cannot be shown, stored or
    // sent, and the whole name would be lost with it.
    public static int CutLength(string s, int limit)
    {
        if (limit > 0 && limit < s.Length && char.IsHighSurrogate(s[limit - 1]) && char.IsLowSurrogate(s[limit]))
            return limit - 1;
        return limit;
    }

    // The text setter without its value-changed report: the caller reports once itself, or the
    // assignment changes no value.
    void AssignQuietly(string s)
    {
        holdValueChanged = true;
        try
        {
            Text = s;
        }
        finally
        {
            holdValueChanged = false;
        }
    }

    // Removes the first c of a one-line field's keyboard text; typing it (Enter) ends the editing.
    string RemoveFirst(string s, char c)
    {
        int at = s.IndexOf(c);
        if (at < 0)
            return s;
        s = s.Remove(at, 1);
        if (UIManager.Exists())
            UIManager.Instance.SetFocus(null);
        return s;
    }

    VexTransition CaretTransition()
    {
        TransitionSet set = GetTransitions(1);
        return set == null || set.list == null || set.list.Length == 0 ? null : set.list[0];
    }

    static float ClampBetween(float v, float lo, float hi)
    {
        return v < lo ? lo : v > hi ? hi : v;
    }

    // The insertion point's place on the label, in the field's local space.
    Vector3 InsertionPointLocal()
    {
        return transform.InverseTransformPoint(InsertionPointWorld());
    }

    Vector3 InsertionPointWorld()
    {
        int plain = Mathf.Clamp(insertionPoint, 0, label.StrippedText.Length);
        return label.CaretPosition(label.StrippedToShownIndex(plain));
    }

    // At most one scrolling step that brings the insertion point back into the text area; answers
    // whether the label moved, and where the insertion point stood before.
    bool ScrollStep(bool scroll, out Vector3 k)
    {
        k = InsertionPointLocal();
        if (!scroll)
            return false;
        Transform labelTransform = label.transform;
        Vector3 top = k + Vector3.up * (label.BaselineHeight() * labelTransform.localScale.y);
        Vector3 pos = labelTransform.localPosition;
        if (!multiline)
        {
            Vector3 m = GetCenter();
            if (k.x < textAreaTopLeft.x)
                pos.x = Mathf.Min(pos.x + Mathf.Abs(m.x - k.x), textOrigin.x);
            else if (k.x > textAreaBottomRight.x)
                pos.x -= Mathf.Abs(m.x - k.x);
            else
                return false;
        }
        else
        {
            if (top.y > textAreaTopLeft.y)
                pos -= Vector3.up * label.LineStep();
            else if (k.y < textAreaBottomRight.y)
                pos += Vector3.up * label.LineStep();
            else
                return false;
        }
        labelTransform.localPosition = pos;
        return true;
    }

    void ScrollText(bool scroll)
    {
        Vector3 k;
        if (ScrollStep(scroll, out k))
        {
            ScrollText(false);
            label.ClipRegion = textClip;
        }
    }

    void MoveInsertionLines(float lines)
    {
        if (label == null)
            return;
        Transform labelTransform = label.transform;
        Vector3 p = InsertionPointWorld() + labelTransform.up * (lines * label.LineStep() * labelTransform.lossyScale.y);
        insertionPoint = Mathf.Clamp(label.ShownToStrippedIndex(label.NearestCaretIndex(p)), 0, TextLength());
        if (UIManager.Exists())
            UIManager.Instance.InsertionPoint = insertionPoint;
        PositionCaret(true);
    }
}
