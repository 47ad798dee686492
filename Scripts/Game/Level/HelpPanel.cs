using TalmarEngine;

// A help panel the player taps away; dismissing it asks the help overlay for the next page. A
// hidden panel is moved far out of view rather than switched off.
public class HelpPanel : MonoBehaviour
{
    public bool shown;
    public Vector3 shownPosition;
    public Vector3 hiddenPosition = new Vector3(999f, 0f, 0f);

    void Start()
    {
        shownPosition = transform.localPosition;
    }

    public void SetShown(bool s)
    {
        shown = s;
        transform.localPosition = s ? shownPosition : hiddenPosition;
    }

    public bool IsShown() { return shown; }

    public void Dismiss()
    {
        if (!shown)
            return;
        SetShown(false);
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        HudController hud = manager ? manager.GetComponent<HudController>() : null;
        if (hud)
            hud.NextHelpPage();
    }

    void OnTap() { Dismiss(); }
    void OnTouchBegan(Touch touch) { Dismiss(); }
    void OnTouchEnded(TouchInfo touch) { Dismiss(); }
}
