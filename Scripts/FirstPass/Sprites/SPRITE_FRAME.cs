using TalmarEngine;

// One frame of a sprite: its atlas rectangle, size factor and trimmed corners (ten floats).
[ContractShell]
public struct SPRITE_FRAME
{
    public Rect uvRect;
    public Vector2 sizeFactor;
    public Vector2 trimTopLeft;
    public Vector2 trimBottomRight;

    // The default-made frame: the whole texture, half-extent factors 0.5, untrimmed corners.
    public SPRITE_FRAME(float ignored)
    {
        uvRect = new Rect(0f, 0f, 1f, 1f);
        sizeFactor = new Vector2(0.5f, 0.5f);
        trimTopLeft = new Vector2(-1f, 1f);
        trimBottomRight = new Vector2(1f, -1f);
    }

    public SPRITE_FRAME(AtlasFrame source)
    {
        uvRect = new Rect(0f, 0f, 0f, 0f);
        sizeFactor = Vector2.zero;
        trimTopLeft = Vector2.zero;
        trimBottomRight = Vector2.zero;
        ContractShellAttribute.NotBuilt("SPRITE_FRAME.SPRITE_FRAME");
    }

    public void Copy(AtlasFrame source) { ContractShellAttribute.NotBuilt("SPRITE_FRAME.Copy"); }
}
