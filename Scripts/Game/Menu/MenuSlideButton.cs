using TalmarEngine;

// A 3D button that, once released, slides the main menu (the object with the main-menu tag, found
// at start) to one of its presets; it presses and drags as every touch button does. Its kinds name
// the preset.
public abstract class MenuSlideButton : TouchButton
{
    public GameObject menuObject;

    // The preset of the menu that this button slides it to.
    protected abstract Vector3 SlidePosition(MainMenu menu);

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
            Debug.LogError(GetType().Name + " on '" + name + "': no MainMenu on an object tagged " + GameTags.MainMenuTag);
            return;
        }
        menu.slideTarget = SlidePosition(menu);
    }
}
