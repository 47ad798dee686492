using TalmarEngine;

// A 3D button that, once released, slides the main menu back to its first preset.
public class TouchButtonC : MenuSlideButton
{
    protected override Vector3 SlidePosition(MainMenu menu) { return menu.slidePositionA; }
}
