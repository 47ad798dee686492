// The size hints a control can carry into automatic layout. Other values have no effect.
namespace TalmarEngine
{
    public enum LayoutHintKind
    {
        ExactWidth = 0,
        ExactHeight = 1,
        AtLeastWidth = 2,
        AtMostWidth = 3,
        AtLeastHeight = 4,
        AtMostHeight = 5,
        GrowWidth = 6,
        GrowHeight = 7,
        ItemGap = 13,
    }
}
