using TalmarEngine;

// The edit-time copy of a sprite text's watched settings.
public class SpriteTextSnapshot
{
    public string text;
    public TextAsset fontAsset;
    public Camera viewCamera;
    public float depthOffset;
    public float textHeight;
    public float advanceScale;
    public float lineHeightScale;
    public SpriteText.BLOCK_ANCHOR blockAnchor;
    public SpriteText.LINE_JUSTIFY justify;
    public int tabWidth;
    public Color tint;
    public float wrapWidth;
    public bool matchScreenPixels;
    public bool hiddenSetting;

    // True at the first watched setting that differs; a camera or screen-pixel change re-measures
    // the screen scale and a hidden change shows or hides the renderer on the way.
    public virtual bool Changed(SpriteText s)
    {
        if (text != s.text || fontAsset != s.fontAsset)
            return true;
        if (depthOffset != s.depthOffset || textHeight != s.textHeight || advanceScale != s.advanceScale ||
            lineHeightScale != s.lineHeightScale)
            return true;
        if (blockAnchor != s.blockAnchor || justify != s.justify || tabWidth != s.tabWidth)
            return true;
        if (tint.r != s.tint.r || tint.g != s.tint.g || tint.b != s.tint.b || tint.a != s.tint.a)
            return true;
        if (wrapWidth != s.wrapWidth)
            return true;
        if (matchScreenPixels != s.matchScreenPixels || viewCamera != s.viewCamera)
        {
            s.UseCamera(s.viewCamera);
            return true;
        }
        if (hiddenSetting != s.hiddenSetting)
        {
            s.SetHidden(s.hiddenSetting);
            return true;
        }
        return false;
    }

    public virtual bool Normalize(SpriteText s) { return true; }

    public virtual void Capture(SpriteText s)
    {
        text = s.text;
        fontAsset = s.fontAsset;
        viewCamera = s.viewCamera;
        depthOffset = s.depthOffset;
        textHeight = s.textHeight;
        advanceScale = s.advanceScale;
        lineHeightScale = s.lineHeightScale;
        blockAnchor = s.blockAnchor;
        justify = s.justify;
        tabWidth = s.tabWidth;
        tint = s.tint;
        wrapWidth = s.wrapWidth;
        matchScreenPixels = s.matchScreenPixels;
        hiddenSetting = s.hiddenSetting;
    }
}
