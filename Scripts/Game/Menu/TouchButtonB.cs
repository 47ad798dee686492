using TalmarEngine;

// A 3D button that, once released, loads the intro's next level (the skip button of the intro).
public class TouchButtonB : TouchButton
{
    public override void HandlePress(Vector2 position) { base.HandlePress(position); }
    public override void HandleDrag(Vector2 position) { base.HandleDrag(position); }

    public override void HandleRelease()
    {
        base.HandleRelease();
        Application.LoadLevel(GameTexts.IntroNextLevel);
    }
}
