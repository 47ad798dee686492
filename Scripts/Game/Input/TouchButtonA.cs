using TalmarEngine;

// A 3D button that, once released, slides the main menu to its third preset; it presses and drags
// as every touch button does.
public class TouchButtonA : TouchButton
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
            Debug.LogError("TouchButtonA on '" + name + "': no MainMenu on an object tagged " + GameTags.MainMenuTag);
            return;
        }
        menu.slideTarget = menu.slidePositionC;
    }
}
