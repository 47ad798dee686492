// Four whole-pixel insets of a rectangle as the layout reads them from a style: its outer margin
// or its inner padding.
namespace TalmarEngine
{
    internal struct LayoutEdges
    {
        public int left;
        public int right;
        public int top;
        public int bottom;

        public LayoutEdges(int left, int right, int top, int bottom)
        {
            this.left = left;
            this.right = right;
            this.top = top;
            this.bottom = bottom;
        }
    }
}
