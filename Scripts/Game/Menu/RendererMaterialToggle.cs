using TalmarEngine;

// State of a shop row's buy button: shows the unlocked mark and disables the button once its item is
// unlocked, its caption gone with it (an owned row said "BUY" with nothing to tap). A mark that is a
// text shows by its text, so the list that hides and clips the row's parts by their renderers keeps
// doing so; another mark shows by its renderer.
public class RendererMaterialToggle : MonoBehaviour
{
    public GameObject item;
    public GameObject unlockedMark;
    public Material ownedMaterial;
    // Whether the button follows its item; off, the button stays hidden and disabled. (Named apart
    // from the engine's active, which switches the whole object.)
    public bool buttonActive = true;

    public GameObject Item
    {
        get { return item; }
        set { item = value; }
    }

    public bool Active { set { buttonActive = value; } }

    public void Deactivate()
    {
        buttonActive = false;
        ShowMark(false);
    }

    void Start()
    {
        ShowMark(false);
    }

    void Update()
    {
        if (!buttonActive)
        {
            ShowMark(false);
            DisableButton();
            return;
        }
        UnlockableItem sold = item ? item.GetComponent<UnlockableItem>() : null;
        if (sold == null || sold.transient)
            return;
        if (!sold.unlocked)
        {
            ShowMark(false);
            return;
        }
        ShowMark(true);
        DisableButton();
        // An owned item's button keeps no caption: the mark says what became of it. The caption's
        // rebuild runs script code, so this button may be gone after it.
        var caption = GetComponent<SpriteControlBase>();
        if (caption != null && !string.IsNullOrEmpty(caption.Text))
            caption.Text = "";
        if (this == null)
            return;
        if (ownedMaterial != null && renderer != null && renderer.sharedMaterial != ownedMaterial)
            renderer.material = ownedMaterial;
    }

    void ShowMark(bool shown)
    {
        if (unlockedMark == null)
            return;
        SpriteText text = unlockedMark.GetComponent<SpriteText>();
        if (text != null)
        {
            string wanted = shown ? GameTexts.OwnedMark : "";
            if (text.Text != wanted)
                text.Text = wanted;
        }
        else if (unlockedMark.renderer != null)
            unlockedMark.renderer.enabled = shown;
    }

    void DisableButton()
    {
        if (renderer != null)
            renderer.enabled = false;
        var control = (IUIObject)GetComponent(typeof(IUIObject));
        if (control != null)
            control.inputEnabled = false;
    }
}
