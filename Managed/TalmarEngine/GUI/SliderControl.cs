// One horizontal or vertical slider (or scroll-bar thumb) for one GUI event: hit-tests the thumb
// and the trough, drags the thumb, pages the value while the trough is held and draws on repaint.
// Process answers the slider's new value. start may be greater than end (a reversed slider).
namespace TalmarEngine
{
    internal struct SliderControl
    {
        private const int kMouseDown = 0;
        private const int kMouseUp = 1;
        private const int kMouseDrag = 3;
        private const int kRepaint = 7;

        // A thumb smaller than this is still grabbed anywhere in a square this size around it.
        private const float kMinSelectionSize = 12f;
        private const double kFirstScrollWaitMilliseconds = 250;
        private const double kScrollWaitMilliseconds = 30;

        private readonly Rect position;
        private readonly float currentValue;
        private readonly float size;
        private readonly float start;
        private readonly float end;
        private readonly ISliderStyle slider;
        private readonly ISliderStyle thumb;
        private readonly bool horizontal;
        private readonly int id;

        private Rect m_ThumbRect;
        private bool m_HasThumbRect;

        public SliderControl(Rect position, float currentValue, float size, float start, float end,
                             ISliderStyle slider, ISliderStyle thumb, bool horizontal, int id)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.slider = slider;
            this.thumb = thumb;
            this.horizontal = horizontal;
            this.id = id;
            m_ThumbRect = new Rect();
            m_HasThumbRect = false;
        }

        public float Process()
        {
            if (slider == null || thumb == null)
                return currentValue;
            switch (SliderGUI.current.GetEventTypeForControl(id))
            {
                case kMouseDown: return HandlePress();
                case kMouseDrag: return HandleDrag();
                case kMouseUp: return HandleRelease();
                case kRepaint: return HandleRepaint();
                default: return currentValue;
            }
        }

        private float HandlePress()
        {
            ISliderGUI gui = SliderGUI.current;
            Vector2 mouse = gui.mousePosition;
            if (!position.Contains(mouse) || IsEmptySlider())
                return currentValue;

            gui.scrollTroughSide = 0;
            gui.hotControl = id;
            gui.UseEvent();

            if (ThumbSelectionRect().Contains(mouse))
            {
                StartDraggingWithValue(ClampedCurrentValue());
                return currentValue;
            }

            gui.changed = true;

            if (SupportsPageMovements())
            {
                SliderState().isDragging = false;
                gui.nextScrollStepTime = SystemClock.current.now.AddMilliseconds(kFirstScrollWaitMilliseconds);
                gui.scrollTroughSide = CurrentScrollTroughSide();
                return PageMovementValue();
            }

            float newValue = ValueForCurrentMousePosition();
            StartDraggingWithValue(newValue);
            return ClampToRange(newValue);
        }

        private float HandleDrag()
        {
            ISliderGUI gui = SliderGUI.current;
            if (gui.hotControl != id)
                return currentValue;
            SliderDragState state = SliderState();
            if (!state.isDragging)
                return currentValue;

            gui.changed = true;
            gui.UseEvent();
            float deltaPixels = MousePosition() - state.dragStartPos;
            return ClampToRange(state.dragStartValue + ValueForPixels(deltaPixels));
        }

        private float HandleRelease()
        {
            ISliderGUI gui = SliderGUI.current;
            if (gui.hotControl == id)
            {
                gui.UseEvent();
                gui.hotControl = 0;
            }
            return currentValue;
        }

        private float HandleRepaint()
        {
            ISliderGUI gui = SliderGUI.current;
            slider.Draw(position, id);
            thumb.Draw(ThumbRect(), id);

            Vector2 mouse = gui.mousePosition;
            if (gui.hotControl != id || !position.Contains(mouse) || IsEmptySlider())
                return currentValue;

            if (ThumbRect().Contains(mouse))
            {
                // The thumb has reached the mouse: a held trough click stops here.
                if (gui.scrollTroughSide != 0)
                    gui.hotControl = 0;
                return currentValue;
            }

            gui.InternalRepaintEditorWindow();

            System.DateTime now = SystemClock.current.now;
            if (now < gui.nextScrollStepTime || CurrentScrollTroughSide() != gui.scrollTroughSide)
                return currentValue;

            gui.nextScrollStepTime = now.AddMilliseconds(kScrollWaitMilliseconds);

            if (SupportsPageMovements())
            {
                SliderState().isDragging = false;
                gui.changed = true;
                return PageMovementValue();
            }
            return ClampedCurrentValue();
        }

        private bool IsEmptySlider()
        {
            return start == end;
        }

        private bool SupportsPageMovements()
        {
            return size != 0f && SliderGUI.current.usePageScrollbars;
        }

        private float PageMovementValue()
        {
            float newValue = currentValue;
            int sign = start > end ? -1 : 1;
            // The thumb's far edge itself lies outside the thumb (Rect.Contains leaves it out), so
            // a mouse there is past the thumb and pages forward, as the trough side says.
            if (MousePosition() >= PageUpMovementBound())
                newValue += size * sign * 0.9f;
            else
                newValue -= size * sign * 0.9f;
            return ClampToRange(newValue);
        }

        // The thumb's far edge along the slider, from the slider's left or top edge.
        private float PageUpMovementBound()
        {
            Rect thumbRect = ThumbRect();
            return horizontal ? thumbRect.xMax - position.x : thumbRect.yMax - position.y;
        }

        // Places the thumb's middle at the mouse.
        private float ValueForCurrentMousePosition()
        {
            return ValueForPixels(MousePosition() - ThumbSize() * 0.5f) + start - size * 0.5f;
        }

        // A slider with no room to move its thumb (or no range) turns no pixels into value, so
        // the value never becomes infinite or NaN.
        private float ValueForPixels(float pixels)
        {
            float pixelsPerValue = PixelsPerValue();
            if (pixelsPerValue == 0f || float.IsNaN(pixelsPerValue) || float.IsInfinity(pixelsPerValue))
                return 0f;
            return pixels / pixelsPerValue;
        }

        private float ClampToRange(float value)
        {
            return Mathf.Clamp(value, MinValue(), MaxValue());
        }

        private float ClampedCurrentValue()
        {
            return ClampToRange(currentValue);
        }

        private float MinValue()
        {
            return System.Math.Min(start, end);
        }

        private float MaxValue()
        {
            return System.Math.Max(start, end) - size;
        }

        private SliderDragState SliderState()
        {
            return (SliderDragState)SliderGUI.current.GetStateObject(typeof(SliderDragState), id);
        }

        private void StartDraggingWithValue(float dragStartValue)
        {
            SliderDragState state = SliderState();
            state.dragStartPos = MousePosition();
            state.dragStartValue = dragStartValue;
            state.isDragging = true;
        }

        // 1 when the mouse is past the thumb's near edge, -1 otherwise.
        private int CurrentScrollTroughSide()
        {
            Vector2 mouse = SliderGUI.current.mousePosition;
            Rect thumbRect = ThumbRect();
            float mouseAlong = horizontal ? mouse.x : mouse.y;
            float thumbAlong = horizontal ? thumbRect.x : thumbRect.y;
            return mouseAlong > thumbAlong ? 1 : -1;
        }

        // The mouse along the slider, from its left or top edge.
        private float MousePosition()
        {
            Vector2 mouse = SliderGUI.current.mousePosition;
            return horizontal ? mouse.x - position.x : mouse.y - position.y;
        }

        private float ThumbSize()
        {
            if (horizontal)
                return thumb.fixedWidth != 0f ? thumb.fixedWidth : thumb.paddingLeft + thumb.paddingRight;
            return thumb.fixedHeight != 0f ? thumb.fixedHeight : thumb.paddingTop + thumb.paddingBottom;
        }

        private float PixelsPerValue()
        {
            if (horizontal)
                return (position.width - (slider.paddingLeft + slider.paddingRight) - ThumbSize()) / (end - start);
            return (position.height - (slider.paddingTop + slider.paddingBottom) - ThumbSize()) / (end - start);
        }

        private Rect ThumbSelectionRect()
        {
            Rect selection = ThumbRect();
            if (selection.width < kMinSelectionSize)
            {
                selection.x -= (kMinSelectionSize - selection.width) / 2f;
                selection.width = kMinSelectionSize;
            }
            if (selection.height < kMinSelectionSize)
            {
                selection.y -= (kMinSelectionSize - selection.height) / 2f;
                selection.height = kMinSelectionSize;
            }
            return selection;
        }

        private Rect ThumbRect()
        {
            if (!m_HasThumbRect)
            {
                m_ThumbRect = CalculateThumbRect();
                m_HasThumbRect = true;
            }
            return m_ThumbRect;
        }

        private Rect CalculateThumbRect()
        {
            // A slider without range draws its thumb at its start instead of at infinity.
            float pixelsPerValue = IsEmptySlider() ? 0f : PixelsPerValue();
            float value = ClampedCurrentValue();
            float thumbSize = ThumbSize();
            int sliderHorizontalPadding = slider.paddingLeft + slider.paddingRight;
            int sliderVerticalPadding = slider.paddingTop + slider.paddingBottom;

            if (horizontal)
            {
                if (start < end)
                    return new Rect((value - start) * pixelsPerValue + position.x + slider.paddingLeft,
                                    position.y + slider.paddingTop,
                                    size * pixelsPerValue + thumbSize,
                                    position.height - sliderVerticalPadding);
                return new Rect((value + size - start) * pixelsPerValue + position.x + slider.paddingLeft,
                                position.y,
                                size * -pixelsPerValue + thumbSize,
                                position.height);
            }
            if (start < end)
                return new Rect(position.x + slider.paddingLeft,
                                (value - start) * pixelsPerValue + position.y + slider.paddingTop,
                                position.width - sliderHorizontalPadding,
                                size * pixelsPerValue + thumbSize);
            return new Rect(position.x + slider.paddingLeft,
                            (value + size - start) * pixelsPerValue + position.y + slider.paddingTop,
                            position.width - sliderHorizontalPadding,
                            size * -pixelsPerValue + thumbSize);
        }
    }
}
