using TalmarEngine;

// What the two state toggles share: the wrap of a state number past the last state before the
// disabled one, and the editing tools' rows that add, remove and rename states.
public static class StateListEdit
{
    public const string NewStatePrefix = "State ";
    public const string StateTransitionName = "Enter State";
    public const string AddCaption = "Add state";
    public const string AddShortCaption = "+";
    public const string RemoveCaption = "Remove state";
    public const string RemoveShortCaption = "-";
    public const string NameCaption = "State name";
    public const float StateRowsHeight = 14f;
    public const float NameRowHeight = 28f;

    // The state a number stands for among the states before the disabled one (the last state):
    // the remainder by their count, never negative, so the disabled state is never reached this way.
    public static int Wrap(int n, int stateCount)
    {
        int cycle = stateCount - 1;
        if (cycle <= 0)
            return 0;
        int r = n % cycle;
        return r < 0 ? r + cycle : r;
    }

    // A remainder by a count that is never negative (0 for a count of 0 or less).
    public static int WrapIndex(int n, int count)
    {
        if (count <= 0)
            return 0;
        int r = n % count;
        return r < 0 ? r + count : r;
    }

    public static T[] InsertAt<T>(T[] items, int at, T item)
    {
        if (items == null)
            items = new T[0];
        at = Mathf.Clamp(at, 0, items.Length);
        T[] result = new T[items.Length + 1];
        System.Array.Copy(items, 0, result, 0, at);
        result[at] = item;
        System.Array.Copy(items, at, result, at + 1, items.Length - at);
        return result;
    }

    public static T[] RemoveAt<T>(T[] items, int at)
    {
        if (items == null || at < 0 || at >= items.Length)
            return items;
        T[] result = new T[items.Length - 1];
        System.Array.Copy(items, 0, result, 0, at);
        System.Array.Copy(items, at + 1, result, at, items.Length - at - 1);
        return result;
    }

    public static TransitionSet NewStateTransitions()
    {
        return new TransitionSet(new VexTransition[] { new VexTransition(StateTransitionName) });
    }

    // The row before the state selector: an add button and, where a state may go, a remove button.
    // Answers what was pressed: 1 add, -1 remove, 0 nothing.
    public static int DrawStateRow(int stateCount, int selected, bool inspector)
    {
        int pressed = 0;
        GUILayout.BeginRow();
        GUIStyle style = inspector ? GUI.activeSkin.buttonStyle : GUI.activeSkin.labelStyle;
        if (GUILayout.AutoButton(inspector ? AddCaption : AddShortCaption, style))
            pressed = 1;
        if (stateCount > 2 && selected != stateCount - 1
            && GUILayout.AutoButton(inspector ? RemoveCaption : RemoveShortCaption, style))
            pressed = -1;
        if (inspector)
            GUILayout.AutoFlexGap();
        GUILayout.EndRow();
        return pressed;
    }

    // The row after the state selector: the selected state's name, editable unless it is the last.
    public static string DrawNameRow(string name)
    {
        GUILayout.BeginRow();
        GUILayout.AutoGap(20f);
        GUILayout.AutoLabel(NameCaption);
        string edited = GUILayout.AutoTextEdit(name ?? "");
        GUILayout.EndRow();
        return edited;
    }
}
