using TalmarEngine;

// One frame of a sprite: its atlas rectangle, size factor and trimmed corners (ten floats).
// The all-zero value (a new array element) is not the default-made frame: use SPRITE_FRAME(0).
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
        uvRect = source.uvRect;
        sizeFactor = source.sizeFactor;
        trimTopLeft = source.trimTopLeft;
        trimBottomRight = source.trimBottomRight;
    }

    public void Copy(AtlasFrame source)
    {
        uvRect = source.uvRect;
        sizeFactor = source.sizeFactor;
        trimTopLeft = source.trimTopLeft;
        trimBottomRight = source.trimBottomRight;
    }
}
