using TalmarEngine;

// A frame clip whose frames are cells of a grid on the sprite's texture, authored in pixels.
[ContractShell]
[System.Serializable]
public class GridClip : FrameClip
{
    public Vector2 gridOrigin;
    public Vector2 cellSize;
    public int columns;
    public int rows;
    public int cellCount;

    public GridClip() { }
    public GridClip(GridClip other) : base(other) { ContractShellAttribute.NotBuilt("GridClip.GridClip"); }
    public override FrameClip Clone() { return base.Clone(); }
    public SPRITE_FRAME[] BuildFromSprite(SpriteRoot sprite) { return ContractShellAttribute.NotBuilt<SPRITE_FRAME[]>("GridClip.BuildFromSprite"); }
}
