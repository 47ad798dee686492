// An item whose height follows from the width it was placed with and a width-to-height ratio.
namespace TalmarEngine
{
    internal class AspectItem : LayoutItem
    {
        public float ratio;

        public AspectItem(float ratio, LayoutHint[] hints)
            : base(0f, 0f, 0f, 0f, LayoutHost.current.emptyStyle)
        {
            this.ratio = ratio;
            TakeHints(hints);
        }

        public override void MeasureHeight()
        {
            minimumHeight = maximumHeight = placedRect.width / ratio;
        }
    }
}
