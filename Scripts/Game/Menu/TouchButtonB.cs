using TalmarEngine;

// A 3D button that, once released, loads the intro's next level (the skip button of the intro);
// it presses and drags as every touch button does.
public class TouchButtonB : TouchButton
{
    public override void HandleRelease()
    {
        base.HandleRelease();
        Application.LoadLevel(GameTexts.IntroNextLevel);
    }
}
