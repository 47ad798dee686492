using TalmarEngine;

// The kit's fixed texts, one constant each: the names of the controls' looks, of the states a
// layer sprite answers to for each look, of the transitions between looks, of the objects the
// controls make, and the log texts they share. A control that names the same role uses the same
// constant (the slider's filled and empty parts are the fill bar's, its knob's looks the button's).
public static class KitNames
{
    // The push buttons' looks, by ButtonState.
    public const string NormalStateName = "Normal";
    public const string OverStateName = "Over";
    public const string ActiveStateName = "Active";
    public const string DisabledStateName = "Disabled";

    // The states a layer sprite of a push button shows with each look.
    public const string NormalLayerState = "Normal";
    public const string OverLayerState = "Over";
    public const string ActiveLayerState = "Active";
    public const string DisabledLayerState = "Disabled";

    // A transition is named for the look it leaves.
    public const string FromNormalTransition = "From Normal";
    public const string FromOverTransition = "From Over";
    public const string FromActiveTransition = "From Active";
    public const string FromDisabledTransition = "From Disabled";

    // The fill bar's two parts: its own look and the empty part's, and the layer states of each.
    public const string FilledState = "Filled";
    public const string EmptyState = "Empty";
    public const string FilledLayerState = "Filled";
    public const string EmptyLayerState = "Empty";
    // The empty part's object is the control's name followed by this.
    public const string EmptyPartSuffix = " - Empty";

    // The game object of a control's text label.
    public const string LabelObjectName = "Label";

    // A state label that leaves the control's text unchanged when the state is shown.
    public const string NoChangeLabel = "[-keep-]";

    // The scrolling list's child that holds its items and moves as it scrolls.
    public const string ListContentName = "List content";

    // Log texts. Those about one control name it between ControlTextStart and their own end.
    public const string NoManagerForLabelText = "has text but no label: there is no UI manager to give it a font";
    public const string NoFontForLabelText = "has text but no label: the UI manager has no default font";
    public const string ControlTextStart = "The control '";
    public const string MissingLayerTextEnd = "' has a layer that is none: the layer is skipped";
    public const string OwnPartsText = "the parts it makes draw on their own";

    public const string NotAListItemText = "' has no list item component: the list '";
    public const string NotAListItemTextEnd = "' does not take it";

    // The warning of a control with text that cannot make its label, naming the control.
    public static string NoLabel(Object control, string reason) { return ControlTextStart + control.name + "' " + reason; }

    // The message of a missing layer, naming the control.
    public static string MissingLayer(Object control) { return ControlTextStart + control.name + MissingLayerTextEnd; }

    // The message of a batched control without a sprite mesh builder, naming the control.
    public static string NoBatcher(Object control) { return ControlTextStart + control.name + SpriteRoot.NoBatcherText + OwnPartsText; }

    // The warning of an object given to a list that is no list item, naming both.
    public static string NotAListItem(Object item, Object list)
    {
        return "The object '" + (item != null ? item.name : "none") + NotAListItemText + list.name + NotAListItemTextEnd;
    }
}
