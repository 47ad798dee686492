using TalmarEngine;

// A push button that opens an address when the device is online. It acts after its own handling,
// after the button's delay; offline it opens nothing and reports nothing.
public class UILinkButton : UIPushButton
{
    const string OpenLinkName = "OpenLink";

    public string url;

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        base.OnInput(ref ptr);
        if (this == null || isDeleted)
            return;
        if (m_inputEnabled && !isHidden && ptr.inputEvent == whenToInvoke)
            Invoke(OpenLinkName, delay);
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UILinkButton other = source as UILinkButton;
        if (other != null && (flags & CopyFlags.Settings) != 0)
            url = other.url;
    }

    public void OpenLink()
    {
        if (Application.internetReachability != 0)
            Application.OpenURL(url);
    }

    public new static UILinkButton Create(string name, Vector3 pos) { return NewSpriteObject<UILinkButton>(name, pos); }
    public new static UILinkButton Create(string name, Vector3 pos, Quaternion rotation) { return NewSpriteObject<UILinkButton>(name, pos, rotation); }
}
