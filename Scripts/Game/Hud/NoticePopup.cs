using TalmarEngine;

// The game's one notice pop-up: a text over a dark backdrop, shown for some seconds, then faded out.
// A lock pins the current message against later ones until its display time has passed.
public class NoticePopup : MonoBehaviour
{
    public GameObject textObject;
    public GameObject backdropObject;
    public bool showing;
    public float displayTime = 10f;
    public float elapsed;
    public Color backdropColor = new Color(0f, 0f, 0f, ShownAlpha);
    public float fadeSpeed = 1f;
    public bool locked;

    const float ShownAlpha = 0.85f;

    void Start()
    {
        Show(false, 5f);
    }

    void Update()
    {
        if (!showing)
            return;
        elapsed += Time.deltaTime;
        if (elapsed <= displayTime)
            return;
        backdropColor.a -= fadeSpeed * Time.deltaTime;
        if (textObject != null && textObject.renderer != null)
            textObject.renderer.enabled = false;
        if (backdropObject != null && backdropObject.renderer != null)
            backdropObject.renderer.material.SetColor(GameTexts.BackdropColorProperty, backdropColor);
        if (backdropColor.a <= 0f)
            Show(false, 5f);
        locked = false;
    }

    public void SetText(string text)
    {
        if (textObject == null || locked)
            return;
        var label = (SpriteText)textObject.GetComponent(typeof(SpriteText));
        if (label != null)
            label.Text = text;
    }

    public void Show(bool show, float seconds)
    {
        showing = show;
        if (!locked)
            displayTime = seconds;
        if (show && !locked)
        {
            elapsed = 0f;
            backdropColor.a = ShownAlpha;
            if (backdropObject != null && backdropObject.renderer != null)
                backdropObject.renderer.material.SetColor(GameTexts.BackdropColorProperty, backdropColor);
        }
        SetVisibleRecursive(gameObject, show);
    }

    public void Lock()
    {
        locked = true;
    }

    // Shows or hides the object and everything below it (TreeVisibility).
    public void SetVisibleRecursive(GameObject target, bool visible)
    {
        TreeVisibility.Set(target, visible);
    }
}
