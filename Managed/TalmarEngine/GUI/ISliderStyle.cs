// What a slider needs of a GUI style: its padding, its fixed size and drawing. The GUI's style
// class provides it.
namespace TalmarEngine
{
    internal interface ISliderStyle
    {
        // Inner margins in pixels.
        int paddingLeft { get; }
        int paddingRight { get; }
        int paddingTop { get; }
        int paddingBottom { get; }

        // 0 when the style has no fixed size.
        float fixedWidth { get; }
        float fixedHeight { get; }

        // Draws the style over position with empty content for the control.
        void Draw(Rect position, int controlID);
    }
}
