using System.Collections.Generic;
using TalmarEngine;

// Draws many sprites as one skinned mesh: every sprite owns a slot of four vertices and one bone.
[ContractShell]
public class SpriteMeshBuilder : MonoBehaviour
{
    public SpriteRoot.FACE_WINDING faceWinding = SpriteRoot.FACE_WINDING.Clockwise;
    public int growBy = 10;
    public bool boundsFollowVertices = true;
    public bool showBoundsGizmo;
    public bool keepAcrossLevels;

    [System.NonSerialized] public VexLinkedList<BatchedQuadMesh> freeSlots = new VexLinkedList<BatchedQuadMesh>();
    [System.NonSerialized] public VexLinkedList<BatchedQuadMesh> usedSlots = new VexLinkedList<BatchedQuadMesh>();
    [System.NonSerialized] public BatchedQuadMesh[] slots;
    [System.NonSerialized] public List<BatchedQuadMesh> layerOrder = new List<BatchedQuadMesh>();
    [System.NonSerialized] public SortLayerComparer orderComparer = new SortLayerComparer();
    [System.NonSerialized] public List<SpriteRoot> pendingSprites;
    [System.NonSerialized] public SkinnedMeshRenderer skinRenderer;
    [System.NonSerialized] public Mesh batchMesh;
    [System.NonSerialized] public Texture atlasTexture;
    [System.NonSerialized] public Transform[] boneTransforms;
    [System.NonSerialized] public Matrix4x4[] bindMatrices;
    [System.NonSerialized] public BoneWeight[] weights;
    [System.NonSerialized] public Vector3[] positions;
    [System.NonSerialized] public Vector2[] texCoords;
    [System.NonSerialized] public Vector2[] texCoords2;
    [System.NonSerialized] public Color[] tints;
    [System.NonSerialized] public int[] indices;
    [System.NonSerialized] public bool isReady;
    [System.NonSerialized] public bool positionsDirty;
    [System.NonSerialized] public bool texCoordsDirty;
    [System.NonSerialized] public bool tintsDirty;
    [System.NonSerialized] public bool layoutDirty;
    [System.NonSerialized] public bool boundsDirty;
    [System.NonSerialized] public float boundsPeriod;

    public virtual void OnDrawGizmos() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.OnDrawGizmos"); }
    public virtual void FlushInEditor() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.FlushInEditor"); }
    public virtual void FlushToMesh() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.FlushToMesh"); }

    public void Initialise() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.Initialise"); }
    public BatchedQuadMesh Attach(SpriteRoot sprite) { return ContractShellAttribute.NotBuilt<BatchedQuadMesh>("SpriteMeshBuilder.Attach"); }
    public BatchedQuadMesh Attach(GameObject spriteObject) { return ContractShellAttribute.NotBuilt<BatchedQuadMesh>("SpriteMeshBuilder.Attach"); }
    public SpriteRoot SpawnSprite(GameObject prefab, Vector3 position, Quaternion rotation) { return ContractShellAttribute.NotBuilt<SpriteRoot>("SpriteMeshBuilder.SpawnSprite"); }
    public SpriteRoot SpawnSprite(GameObject prefab) { return ContractShellAttribute.NotBuilt<SpriteRoot>("SpriteMeshBuilder.SpawnSprite"); }
    public void Detach(SpriteRoot sprite) { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.Detach"); }
    public bool HoldsSprite(SpriteRoot sprite) { return ContractShellAttribute.NotBuilt<bool>("SpriteMeshBuilder.HoldsSprite"); }
    public BatchedQuadMesh SlotAt(int index) { return ContractShellAttribute.NotBuilt<BatchedQuadMesh>("SpriteMeshBuilder.SlotAt"); }
    public void BringToTop(BatchedQuadMesh slot) { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.BringToTop"); }
    public void SendToBottom(BatchedQuadMesh slot) { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.SendToBottom"); }
    public void PlaceAbove(BatchedQuadMesh slot, BatchedQuadMesh other) { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.PlaceAbove"); }
    public void PlaceBelow(BatchedQuadMesh slot, BatchedQuadMesh other) { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.PlaceBelow"); }
    public void Resort() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.Resort"); }
    public void MarkPositionsDirty() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.MarkPositionsDirty"); }
    public void MarkTexCoordsDirty() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.MarkTexCoordsDirty"); }
    public void MarkTintsDirty() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.MarkTintsDirty"); }
    public void MarkBoundsDirty() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.MarkBoundsDirty"); }
    public void StartBoundsRefresh(float seconds) { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.StartBoundsRefresh"); }
    public void StopBoundsRefresh() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.StopBoundsRefresh"); }
    public bool IsReady() { return ContractShellAttribute.NotBuilt<bool>("SpriteMeshBuilder.IsReady"); }
    public Vector2 PixelsToUVSize(float x, float y) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteMeshBuilder.PixelsToUVSize"); }
    public Vector2 PixelsToUVSize(int x, int y) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteMeshBuilder.PixelsToUVSize"); }
    public Vector2 PixelToUVPoint(float x, float y) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteMeshBuilder.PixelToUVPoint"); }
    public Vector2 PixelToUVPoint(int x, int y) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteMeshBuilder.PixelToUVPoint"); }
    public void DrawSelectedGizmo() { ContractShellAttribute.NotBuilt("SpriteMeshBuilder.DrawSelectedGizmo"); }
}
