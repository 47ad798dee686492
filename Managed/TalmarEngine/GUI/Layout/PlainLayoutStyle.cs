// A layout style held in plain settable properties, measuring every content as zero: what layout
// uses when no GUI is installed.
namespace TalmarEngine
{
    internal class PlainLayoutStyle : ILayoutStyle
    {
        public PlainLayoutStyle()
        {
            styleName = "";
            expandWidth = true;
        }

        public string styleName { get; set; }
        public float forcedWidth { get; set; }
        public float forcedHeight { get; set; }
        public bool expandWidth { get; set; }
        public bool expandHeight { get; set; }
        public bool heightDependsOnWidth { get; set; }
        public LayoutEdges outerMargin { get; set; }
        public LayoutEdges innerPadding { get; set; }

        public virtual Vector2 CalcSize(object content) { return new Vector2(0f, 0f); }
        public virtual float CalcHeight(object content, float width) { return 0f; }

        public virtual void CalcMinMaxWidth(object content, out float minWidth, out float maxWidth)
        {
            minWidth = 0f;
            maxWidth = 0f;
        }
    }
}
