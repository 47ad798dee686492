using TalmarEngine;

// A frame clip whose frames are cells of a grid on the sprite's texture, authored in pixels.
[System.Serializable]
public class GridClip : FrameClip
{
    public Vector2 gridOrigin;
    public Vector2 cellSize;
    public int columns;
    public int rows;
    public int cellCount;

    public GridClip() { }

    public GridClip(GridClip other) : base(other)
    {
        gridOrigin = other.gridOrigin;
        cellSize = other.cellSize;
        columns = other.columns;
        rows = other.rows;
        cellCount = other.cellCount;
    }

    public override FrameClip Clone() { return new GridClip(this); }

    // Turns the pixel grid into UV frames on the sprite's texture; null when there is no cell.
    public SPRITE_FRAME[] BuildFromSprite(SpriteRoot sprite)
    {
        if (cellCount < 1)
            return null;
        Vector2 origin = sprite.PixelToUVPoint(gridOrigin);
        Vector2 cell = sprite.PixelsToUVSize(cellSize);
        return BuildGrid(origin.x, origin.y, cell.x, cell.y, columns, rows, cellCount);
    }
}
