using TalmarEngine;

// A 3D button that, once released, slides the main menu to its third preset.
public class TouchButtonA : MenuSlideButton
{
    protected override Vector3 SlidePosition(MainMenu menu) { return menu.slidePositionC; }
}
