using TalmarEngine;

// A 3D button that, once released, slides the main menu back to its first preset; it presses and
// drags as every touch button does.
public class TouchButtonC : TouchButton
{
    public GameObject menuObject;

    protected override void Start()
    {
        base.Start();
        menuObject = GameObject.FindGameObjectWithTag(GameTags.MainMenuTag);
    }

    public override void HandleRelease()
    {
        base.HandleRelease();
        MainMenu menu = menuObject ? menuObject.GetComponent<MainMenu>() : null;
        if (!menu)
        {
            Debug.LogError("TouchButtonC on '" + name + "': no MainMenu on an object tagged " + GameTags.MainMenuTag);
            return;
        }
        menu.slideTarget = menu.slidePositionA;
    }
}
