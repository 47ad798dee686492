using TalmarEngine;

// The settings of one element of a transition: mode, timing, curve and the kind's values, with
// the design-time editing of those values through the editing host's field drawer.
[System.Serializable]
public class AnimSettings
{
    // Labels, tooltips and button texts of the design-time fields.
    const string DelayLabel = "Delay";
    const string DurationLabel = "Duration";
    const string DelayEachCycleLabel = "Delay each cycle";
    const string DelayEachCycleTip = "Wait the delay again before every repeat";
    const string PingPongLabel = "Ping-pong";
    const string PingPongTip = "Repeat back and forth instead of restarting";
    const string EasingLabel = "Easing";
    const string ModeLabel = "Mode";
    const string ResetEachCycleLabel = "Reset each cycle";
    const string ResetEachCycleTip = "A relative repeat starts again from the same start";
    const string StartColorLabel = "Start colour";
    const string EndColorLabel = "End colour";
    const string ColorLabel = "Colour";
    const string StartLabel = "Start";
    const string EndLabel = "End";
    const string ValueLabel = "Value";
    const string OffsetLabel = "Offset";
    const string TargetLabel = "Target";
    const string MagnitudeLabel = "Magnitude";
    const string CyclesLabel = "Cycles";
    const string ClipLabel = "Clip name";
    const string WeightLabel = "Target weight";
    const string StartVolumeLabel = "Start volume";
    const string EndVolumeLabel = "End volume";
    const string VolumeLabel = "Volume";
    const string StartPitchLabel = "Start pitch";
    const string EndPitchLabel = "End pitch";
    const string PitchLabel = "Pitch";
    const string CopyText = "Copy";
    const string CopyTip = "Take the value from the subject in the scene";
    const string ApplyText = "Apply";
    const string ApplyTip = "Write the value to the subject in the scene";
    public const string NoPlacementText = "The screen position element needs a ScreenPlacement on ";
    public const string NoPlacementTail = "; its fields are not shown.";

    [System.NonSerialized] public VexTransition owner;
    public VexAnimation.VALUE_MODE mode = VexAnimation.VALUE_MODE.Absolute;
    public float delay;
    public float duration;
    public VexAnimation.EASE_CURVE easing = VexAnimation.EASE_CURVE.Linear;
    public Color color1 = new Color(1f, 1f, 1f, 1f);
    public Vector3 vector1;
    public float float1;
    public Color color2 = new Color(1f, 1f, 1f, 1f);
    public Vector3 vector2;
    public float float2;
    public string clipName = "";
    public bool pingPong;
    public bool delayEachCycle;
    public bool resetEachCycle;

    public AnimSettings(VexTransition owner) { this.owner = owner; }

    // Copies every field but the owner.
    public void CopyFrom(AnimSettings source)
    {
        if (source == null)
            return;
        mode = source.mode;
        delay = source.delay;
        duration = source.duration;
        easing = source.easing;
        color1 = source.color1;
        vector1 = source.vector1;
        float1 = source.float1;
        color2 = source.color2;
        vector2 = source.vector2;
        float2 = source.float2;
        clipName = source.clipName;
        pingPong = source.pingPong;
        delayEachCycle = source.delayEachCycle;
        resetEachCycle = source.resetEachCycle;
    }

    public VexTransition Owner
    {
        get { return owner; }
        set { owner = value; }
    }

    // The kinds that move a value along a curve; the others disturb, or play a clip.
    static bool IsValueKind(VexAnimation.ANIM_TYPE kind)
    {
        switch (kind)
        {
            case VexAnimation.ANIM_TYPE.SpriteColor:
            case VexAnimation.ANIM_TYPE.MaterialColor:
            case VexAnimation.ANIM_TYPE.TextColor:
            case VexAnimation.ANIM_TYPE.SpriteAlpha:
            case VexAnimation.ANIM_TYPE.TextAlpha:
            case VexAnimation.ANIM_TYPE.LocalPosition:
            case VexAnimation.ANIM_TYPE.LocalScale:
            case VexAnimation.ANIM_TYPE.LocalRotation:
            case VexAnimation.ANIM_TYPE.ScreenPosition:
            case VexAnimation.ANIM_TYPE.AudioVolume:
            case VexAnimation.ANIM_TYPE.AudioPitch:
                return true;
            default:
                return false;
        }
    }

    // Draws and edits the fields one kind uses. With inspector false the caller has opened a row,
    // and the rows are arranged here.
    public virtual void DrawFields(VexAnimation.ANIM_TYPE kind, GameObject subject, IFieldDrawer drawer, bool inspector)
    {
        bool wasChanged = GUI.valueChanged;
        GUI.valueChanged = false;
        bool valueKind = IsValueKind(kind);

        delay = drawer.FloatField(DelayLabel, delay);
        if (!inspector)
            GUILayout.AutoGap(0f);
        duration = drawer.FloatField(DurationLabel, duration);
        if (duration < 0f)
        {
            delayEachCycle = GUILayout.AutoCheckBox(delayEachCycle, new ControlContent(DelayEachCycleLabel, DelayEachCycleTip));
            if (valueKind)
                pingPong = GUILayout.AutoCheckBox(pingPong, new ControlContent(PingPongLabel, PingPongTip));
        }
        if (!inspector)
        {
            GUILayout.EndRow();
            GUILayout.BeginRow();
            GUILayout.AutoGap(0f);
        }
        if (valueKind)
            easing = (VexAnimation.EASE_CURVE)drawer.EnumField(EasingLabel, easing);
        if (!inspector)
            GUILayout.AutoGap(0f);
        if (valueKind)
            mode = (VexAnimation.VALUE_MODE)drawer.EnumField(ModeLabel, mode);
        if (duration < 0f && valueKind)
            resetEachCycle = GUILayout.AutoCheckBox(resetEachCycle, new ControlContent(ResetEachCycleLabel, ResetEachCycleTip));
        if (!inspector)
            GUILayout.EndRow();

        DrawKindFields(kind, subject, drawer, inspector);

        if (GUI.valueChanged && owner != null)
            owner.edited = true;
        GUI.valueChanged = wasChanged || GUI.valueChanged;
    }

    void DrawKindFields(VexAnimation.ANIM_TYPE kind, GameObject subject, IFieldDrawer drawer, bool inspector)
    {
        bool explicitMode = mode == VexAnimation.VALUE_MODE.Explicit;
        switch (kind)
        {
            case VexAnimation.ANIM_TYPE.SpriteColor:
            case VexAnimation.ANIM_TYPE.MaterialColor:
            case VexAnimation.ANIM_TYPE.TextColor:
            case VexAnimation.ANIM_TYPE.SpriteAlpha:
            case VexAnimation.ANIM_TYPE.TextAlpha:
                if (explicitMode)
                {
                    color1 = drawer.ColorField(StartColorLabel, color1);
                    color2 = drawer.ColorField(EndColorLabel, color2);
                }
                else
                {
                    color1 = drawer.ColorField(ColorLabel, color1);
                }
                break;
            case VexAnimation.ANIM_TYPE.LocalRotation:
            case VexAnimation.ANIM_TYPE.LocalScale:
            case VexAnimation.ANIM_TYPE.LocalPosition:
                DrawVectors(kind, subject, null, drawer);
                break;
            case VexAnimation.ANIM_TYPE.ScreenPosition:
                ScreenPlacement placement = subject != null ? (ScreenPlacement)subject.GetComponent(typeof(ScreenPlacement)) : null;
                if (placement == null)
                {
                    Debug.LogError(NoPlacementText + (subject != null ? subject.name : "nothing") + NoPlacementTail);
                    break;
                }
                DrawVectors(kind, subject, placement, drawer);
                break;
            case VexAnimation.ANIM_TYPE.PositionKick:
            case VexAnimation.ANIM_TYPE.ScaleKick:
            case VexAnimation.ANIM_TYPE.RotationKick:
            case VexAnimation.ANIM_TYPE.PositionJitter:
                vector1 = drawer.VectorField(MagnitudeLabel, vector1);
                break;
            case VexAnimation.ANIM_TYPE.PositionSway:
            case VexAnimation.ANIM_TYPE.RotationSway:
                vector1 = drawer.VectorField(MagnitudeLabel, vector1);
                float1 = drawer.FloatField(CyclesLabel, float1);
                break;
            case VexAnimation.ANIM_TYPE.PositionWave:
            case VexAnimation.ANIM_TYPE.RotationWave:
                vector1 = drawer.VectorField(MagnitudeLabel, vector1);
                vector2 = drawer.VectorField(CyclesLabel, vector2);
                break;
            case VexAnimation.ANIM_TYPE.ClipBlend:
                clipName = drawer.TextField(ClipLabel, clipName);
                if (inspector)
                {
                    float1 = Mathf.Clamp01(drawer.FloatField(WeightLabel, float1));
                }
                else
                {
                    GUILayout.BeginRow();
                    float1 = Mathf.Clamp01(drawer.FloatField(WeightLabel, float1));
                    GUILayout.AutoGap(15f);
                    float1 = GUILayout.AutoSliderH(float1, 0f, 1f, GUILayout.ExactWidth(200f));
                    GUILayout.EndRow();
                }
                break;
            case VexAnimation.ANIM_TYPE.AudioVolume:
                DrawNumbers(drawer, StartVolumeLabel, EndVolumeLabel, VolumeLabel);
                break;
            case VexAnimation.ANIM_TYPE.AudioPitch:
                DrawNumbers(drawer, StartPitchLabel, EndPitchLabel, PitchLabel);
                break;
        }
    }

    void DrawNumbers(IFieldDrawer drawer, string startLabel, string endLabel, string label)
    {
        if (mode == VexAnimation.VALUE_MODE.Explicit)
        {
            float1 = drawer.FloatField(startLabel, float1);
            float2 = drawer.FloatField(endLabel, float2);
        }
        else
        {
            float1 = drawer.FloatField(label, float1);
        }
    }

    // The vector fields of the transform kinds and the screen position, with the buttons that
    // copy the subject's value into a field or write a field to the subject.
    void DrawVectors(VexAnimation.ANIM_TYPE kind, GameObject subject, ScreenPlacement placement, IFieldDrawer drawer)
    {
        if (mode == VexAnimation.VALUE_MODE.Explicit)
        {
            vector1 = drawer.VectorField(StartLabel, vector1);
            vector1 = CopyApplyRow(kind, subject, placement, vector1);
            vector2 = drawer.VectorField(EndLabel, vector2);
            vector2 = CopyApplyRow(kind, subject, placement, vector2);
            return;
        }
        bool positional = kind == VexAnimation.ANIM_TYPE.LocalPosition || kind == VexAnimation.ANIM_TYPE.ScreenPosition;
        if (positional && mode == VexAnimation.VALUE_MODE.Relative)
        {
            vector1 = drawer.VectorField(OffsetLabel, vector1);
            return;
        }
        vector1 = drawer.VectorField(positional ? TargetLabel : ValueLabel, vector1);
        if (mode == VexAnimation.VALUE_MODE.Absolute)
            vector1 = CopyApplyRow(kind, subject, placement, vector1);
    }

    Vector3 CopyApplyRow(VexAnimation.ANIM_TYPE kind, GameObject subject, ScreenPlacement placement, Vector3 value)
    {
        GUILayout.BeginRow();
        if (GUILayout.AutoButton(new ControlContent(CopyText, CopyTip)) && subject != null)
        {
            value = SubjectValue(kind, subject, placement);
            GUI.valueChanged = true;
        }
        if (GUILayout.AutoButton(new ControlContent(ApplyText, ApplyTip)) && subject != null)
            ApplyToSubject(kind, subject, placement, value);
        GUILayout.EndRow();
        return value;
    }

    static Vector3 SubjectValue(VexAnimation.ANIM_TYPE kind, GameObject subject, ScreenPlacement placement)
    {
        switch (kind)
        {
            case VexAnimation.ANIM_TYPE.LocalRotation: return subject.transform.localEulerAngles;
            case VexAnimation.ANIM_TYPE.LocalScale: return subject.transform.localScale;
            case VexAnimation.ANIM_TYPE.ScreenPosition: return placement.screenOffset;
            default: return subject.transform.localPosition;
        }
    }

    static void ApplyToSubject(VexAnimation.ANIM_TYPE kind, GameObject subject, ScreenPlacement placement, Vector3 value)
    {
        switch (kind)
        {
            case VexAnimation.ANIM_TYPE.LocalRotation:
                subject.transform.localEulerAngles = value;
                break;
            case VexAnimation.ANIM_TYPE.LocalScale:
                subject.transform.localScale = value;
                break;
            case VexAnimation.ANIM_TYPE.ScreenPosition:
                placement.screenOffset = value;
                placement.Place();
                break;
            default:
                subject.transform.localPosition = value;
                break;
        }
    }
}
