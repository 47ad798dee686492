using TalmarEngine;

// A frame record as a reference type, kept in serialized clip definitions and the atlas tool's lists.
// A new record has an empty UV rectangle until the atlas tool writes the frame's place into it.
[System.Serializable]
public class AtlasFrame
{
    public Rect uvRect;
    public Vector2 sizeFactor = new Vector2(0.5f, 0.5f);
    public Vector2 trimTopLeft = new Vector2(-1f, 1f);
    public Vector2 trimBottomRight = new Vector2(1f, -1f);

    public AtlasFrame() { }
    public AtlasFrame(AtlasFrame source) { Copy(source); }
    public AtlasFrame(SPRITE_FRAME source) { Copy(source); }

    public void Copy(AtlasFrame source)
    {
        uvRect = source.uvRect;
        sizeFactor = source.sizeFactor;
        trimTopLeft = source.trimTopLeft;
        trimBottomRight = source.trimBottomRight;
    }

    public void Copy(SPRITE_FRAME source)
    {
        uvRect = source.uvRect;
        sizeFactor = source.sizeFactor;
        trimTopLeft = source.trimTopLeft;
        trimBottomRight = source.trimBottomRight;
    }

    public SPRITE_FRAME ToStruct() { return new SPRITE_FRAME(this); }
}
