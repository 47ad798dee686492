// What automatic layout needs of a GUI style: its name, fixed sizes, stretch flags, margin and
// padding, and the measuring of a content. Contents are passed through untouched to the style.
namespace TalmarEngine
{
    internal interface ILayoutStyle
    {
        string styleName { get; }

        // 0 when the style has no fixed size.
        float forcedWidth { get; }
        float forcedHeight { get; }

        // The gap style clears expandWidth whenever it is handed out.
        bool expandWidth { get; set; }
        bool expandHeight { get; }

        // True for wrapped text whose height follows from the width it gets.
        bool heightDependsOnWidth { get; }

        LayoutEdges outerMargin { get; }
        LayoutEdges innerPadding { get; }

        Vector2 CalcSize(object content);
        float CalcHeight(object content, float width);
        void CalcMinMaxWidth(object content, out float minWidth, out float maxWidth);
    }
}
