using TalmarEngine;

// A test sprite of the fixture: one tile of the kit's texture (a texel rectangle, origin top-left),
// set up as the kit's concrete sprites are, with its quad built right after wake-up.
public class FixtureTileSprite : SpriteRoot
{
    public Rect tilePixels;

    public override void PlayClipByIndex(int index) { }
    public override int FindClipIndex(string name) { return -1; }
    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return new Vector2(tilePixels.width, tilePixels.height); }

    public override void Awake()
    {
        base.Awake();
        InitQuad();
    }

    // The tile is the sprite's frame once the texture's size is known.
    public override void ResetAppliedUVs()
    {
        if (texturePixels.x == 0f && quadMesh != null)
            SetTexturePixels(quadMesh.Texture);
        if (texturePixels.x != 0f && tilePixels.width > 0f)
        {
            Vector2 size = PixelsToUVSize(new Vector2(tilePixels.width, tilePixels.height));
            Vector2 origin = PixelsToUVSize(new Vector2(tilePixels.x, tilePixels.y + tilePixels.height));
            frame.uvRect = new Rect(origin.x, 1f - origin.y, size.x, size.y);
        }
        base.ResetAppliedUVs();
    }
}
