// A slider's drag in progress, kept per control ID in the GUI's state store.
namespace TalmarEngine
{
    internal class SliderDragState
    {
        // Pixels along the slider, from its left or top edge.
        public float dragStartPos;
        public float dragStartValue;
        public bool isDragging;
    }
}
