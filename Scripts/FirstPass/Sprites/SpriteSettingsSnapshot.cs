using TalmarEngine;

// The edit-time copy of a sprite's watched settings: tells the authoring tool that a hand edit of
// the fields changed something, and carries out the changes a rebuild alone cannot (joining or
// leaving a batch, moving between batches, re-sorting, hiding). Unused while playing.
public class SpriteSettingsSnapshot
{
    public SpriteMeshBuilder batcher;
    public Camera viewCamera;
    public bool batched;
    public int sortLayer;
    public SpriteRoot.QUAD_PLANE facingPlane;
    public SpriteRoot.FACE_WINDING faceWinding;
    public float quadWidth;
    public float quadHeight;
    public Vector2 pixelInset;
    public SpriteRoot.PIVOT pivot;
    public Vector3 quadOffset;
    public Color tint;
    public bool matchScreenPixels;
    public bool sizeFromFrame;
    public bool startHidden;

    // An unbatched sprite has no draw order: its layer goes back to 0.
    public virtual void OnSortLayerChanged(SpriteRoot sprite)
    {
        if (sprite.batched)
            sprite.SetSortLayer(sprite.sortLayer);
        else
            sprite.sortLayer = 0;
    }

    public virtual void OnBatcherChanged(SpriteRoot sprite)
    {
        if (!sprite.batched)
        {
            sprite.batcher = null;
            return;
        }
        SpriteMeshBuilder joined = sprite.batcher;
        if (batcher != null)
            batcher.Detach(sprite);
        // The slot it held was the old batch's, whatever its batcher field says now.
        sprite.inBatch = false;
        if (joined != null)
        {
            sprite.batcher = joined;
            joined.Attach(sprite);
        }
    }

    // The switch between own mesh and batch goes through SetBatched from the old value.
    public virtual void OnBatchedChanged(SpriteRoot sprite)
    {
        sprite.batched = batched;
        sprite.SetBatched(!batched);
    }

    public virtual bool Changed(SpriteRoot sprite)
    {
        if (batched != sprite.batched)
        {
            OnBatchedChanged(sprite);
            return true;
        }
        if (batcher != sprite.batcher)
        {
            OnBatcherChanged(sprite);
            return true;
        }
        if (sortLayer != sprite.sortLayer)
        {
            OnSortLayerChanged(sprite);
            return true;
        }
        if (facingPlane != sprite.facingPlane || faceWinding != sprite.faceWinding || quadWidth != sprite.quadWidth ||
            quadHeight != sprite.quadHeight || pixelInset != sprite.pixelInset || pivot != sprite.pivot ||
            quadOffset != sprite.quadOffset || tint.r != sprite.tint.r || tint.g != sprite.tint.g || tint.b != sprite.tint.b ||
            tint.a != sprite.tint.a || matchScreenPixels != sprite.matchScreenPixels || sizeFromFrame != sprite.sizeFromFrame ||
            viewCamera != sprite.viewCamera)
            return true;
        if (startHidden != sprite.startHidden)
        {
            sprite.SetHidden(sprite.startHidden);
            return true;
        }
        return false;
    }

    // Pixel-perfect sizing implies sizing from the frame.
    public virtual bool Normalize(SpriteRoot sprite)
    {
        if (sprite.matchScreenPixels)
            sprite.sizeFromFrame = true;
        return true;
    }

    public virtual void Capture(SpriteRoot sprite)
    {
        batcher = sprite.batcher;
        viewCamera = sprite.viewCamera;
        batched = sprite.batched;
        sortLayer = sprite.sortLayer;
        facingPlane = sprite.facingPlane;
        faceWinding = sprite.faceWinding;
        quadWidth = sprite.quadWidth;
        quadHeight = sprite.quadHeight;
        pixelInset = sprite.pixelInset;
        pivot = sprite.pivot;
        quadOffset = sprite.quadOffset;
        tint = sprite.tint;
        matchScreenPixels = sprite.matchScreenPixels;
        sizeFromFrame = sprite.sizeFromFrame;
        startHidden = sprite.startHidden;
    }
}
