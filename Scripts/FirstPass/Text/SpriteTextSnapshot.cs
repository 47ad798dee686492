using TalmarEngine;

// The edit-time copy of a sprite text's watched settings.
[ContractShell]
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

    public virtual bool Changed(SpriteText s) { return ContractShellAttribute.NotBuilt<bool>("SpriteTextSnapshot.Changed"); }
    public virtual bool Normalize(SpriteText s) { return ContractShellAttribute.NotBuilt<bool>("SpriteTextSnapshot.Normalize"); }
    public virtual void Capture(SpriteText s) { ContractShellAttribute.NotBuilt("SpriteTextSnapshot.Capture"); }
}
