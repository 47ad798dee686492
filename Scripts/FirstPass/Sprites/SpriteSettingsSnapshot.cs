using TalmarEngine;

// The edit-time copy of a sprite's settings that tells the authoring tool what changed.
[ContractShell]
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

    public virtual void OnSortLayerChanged(SpriteRoot sprite) { ContractShellAttribute.NotBuilt("SpriteSettingsSnapshot.OnSortLayerChanged"); }
    public virtual void OnBatcherChanged(SpriteRoot sprite) { ContractShellAttribute.NotBuilt("SpriteSettingsSnapshot.OnBatcherChanged"); }
    public virtual void OnBatchedChanged(SpriteRoot sprite) { ContractShellAttribute.NotBuilt("SpriteSettingsSnapshot.OnBatchedChanged"); }
    public virtual bool Changed(SpriteRoot sprite) { return ContractShellAttribute.NotBuilt<bool>("SpriteSettingsSnapshot.Changed"); }
    public virtual bool Normalize(SpriteRoot sprite) { return ContractShellAttribute.NotBuilt<bool>("SpriteSettingsSnapshot.Normalize"); }
    public virtual void Capture(SpriteRoot sprite) { ContractShellAttribute.NotBuilt("SpriteSettingsSnapshot.Capture"); }
}
