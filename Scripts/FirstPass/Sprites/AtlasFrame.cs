using TalmarEngine;

// A frame record as a reference type, kept in serialized clip definitions and the atlas tool's lists.
[ContractShell]
[System.Serializable]
public class AtlasFrame
{
    public Rect uvRect;
    public Vector2 sizeFactor = new Vector2(0.5f, 0.5f);
    public Vector2 trimTopLeft = new Vector2(-1f, 1f);
    public Vector2 trimBottomRight = new Vector2(1f, -1f);

    public AtlasFrame() { }
    public AtlasFrame(AtlasFrame source) { ContractShellAttribute.NotBuilt("AtlasFrame.AtlasFrame"); }
    public AtlasFrame(SPRITE_FRAME source) { ContractShellAttribute.NotBuilt("AtlasFrame.AtlasFrame"); }
    public void Copy(AtlasFrame source) { ContractShellAttribute.NotBuilt("AtlasFrame.Copy"); }
    public void Copy(SPRITE_FRAME source) { ContractShellAttribute.NotBuilt("AtlasFrame.Copy"); }
    public SPRITE_FRAME ToStruct() { return ContractShellAttribute.NotBuilt<SPRITE_FRAME>("AtlasFrame.ToStruct"); }
}
