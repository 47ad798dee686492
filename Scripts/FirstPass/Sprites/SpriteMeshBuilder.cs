using System.Collections.Generic;
using TalmarEngine;

// Draws many sprites as one skinned mesh: every sprite owns a slot of four vertices and one bone,
// its own transform, so moving a sprite rewrites nothing. Slots mark what changed; the arrays that
// changed are uploaded once per frame, after the scripts have written their sprites.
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

    // The growth step below 1 is reported once per builder.
    bool growByWarned;

    // The six indices a draw-order move carries.
    readonly int[] movedBlock = new int[6];

    static readonly Color GizmoColor = new Color(1f, 0.92156863f, 0.015686275f, 1f);

    public virtual void OnDrawGizmos()
    {
        if (showBoundsGizmo)
            DrawBoundsGizmo();
    }

    // The edit-time flush: as FlushToMesh, without normals, and every vertex upload refits bounds.
    public virtual void FlushInEditor()
    {
        if (Application.isPlaying)
            return;
        Flush(false);
    }

    public virtual void FlushToMesh() { Flush(true); }

    void Start()
    {
        if (!isReady)
            Initialise();
    }

    void LateUpdate() { FlushToMesh(); }

    public void Initialise()
    {
        if (pendingSprites == null)
            pendingSprites = new List<SpriteRoot>();
        skinRenderer = (SkinnedMeshRenderer)GetComponent(typeof(SkinnedMeshRenderer));
        if (skinRenderer == null)
        {
            Debug.LogError("The sprite mesh builder '" + name + "' needs a skinned mesh renderer on its game object: it draws nothing");
            return;
        }
        Material material = skinRenderer.sharedMaterial;
        if (material != null)
            atlasTexture = material.GetTexture(SpriteRoot.TextureProperty);
        if (skinRenderer.sharedMesh == null)
            skinRenderer.sharedMesh = new Mesh();
        batchMesh = skinRenderer.sharedMesh;
        if (keepAcrossLevels)
        {
            Object.DontDestroyOnLoad(this);
            Object.DontDestroyOnLoad(batchMesh);
        }
        Grow(GrowthStep());
        transform.rotation = Quaternion.identity;
        isReady = true;
        for (int i = 0; i < pendingSprites.Count; i++)
            Attach(pendingSprites[i]);
    }

    // Gives the sprite a slot: the most recently freed one, or a new one from a growth.
    public BatchedQuadMesh Attach(SpriteRoot sprite)
    {
        if (sprite.batcher == this && sprite.inBatch)
            return sprite.quadMesh as BatchedQuadMesh;
        if (!isReady)
        {
            if (pendingSprites == null)
                pendingSprites = new List<SpriteRoot>();
            pendingSprites.Add(sprite);
            return null;
        }
        if (freeSlots.IsEmpty)
            Grow(GrowthStep());
        BatchedQuadMesh free = freeSlots.First;
        freeSlots.Remove(free);
        int i = free.index;
        BatchedQuadMesh slot = slots[i];

        sprite.QuadMesh = slot;
        sprite.batcher = this;
        sprite.inBatch = true;
        slot.sortLayer = sprite.sortLayer;
        Transform bone = sprite.transform;
        boneTransforms[i] = bone;
        bindMatrices[i] = bone.worldToLocalMatrix * bone.localToWorldMatrix;
        usedSlots.Add(slot);
        slot.Init();
        Resort();
        layoutDirty = positionsDirty = texCoordsDirty = true;
        return slot;
    }

    public BatchedQuadMesh Attach(GameObject spriteObject)
    {
        SpriteRoot sprite = (SpriteRoot)spriteObject.GetComponent(typeof(SpriteRoot));
        return sprite != null ? Attach(sprite) : null;
    }

    public SpriteRoot SpawnSprite(GameObject prefab, Vector3 position, Quaternion rotation)
    {
        GameObject instance = (GameObject)Object.Instantiate(prefab, position, rotation);
        SpriteRoot sprite = (SpriteRoot)instance.GetComponent(typeof(SpriteRoot));
        if (sprite == null)
            return null;
        Attach(instance);
        return sprite;
    }

    public SpriteRoot SpawnSprite(GameObject prefab) { return SpawnSprite(prefab, Vector3.zero, Quaternion.identity); }

    public void Detach(SpriteRoot sprite)
    {
        BatchedQuadMesh slot = sprite.quadMesh as BatchedQuadMesh;
        if (slot == null)
            return;
        if (sprite.batcher == this)
        {
            sprite.batcher = null;
            sprite.inBatch = false;
        }
        ReleaseSlot(slot);
    }

    public bool HoldsSprite(SpriteRoot sprite)
    {
        for (bool more = usedSlots.Restart(); more; more = usedSlots.MoveNext())
            if (usedSlots.Current.Owner == sprite)
                return true;
        return false;
    }

    public BatchedQuadMesh SlotAt(int index)
    {
        if (slots == null || index >= slots.Length)
            return null;
        return slots[index];
    }

    // Draw-order moves shift blocks of six indices; the next Resort orders by layer again.
    public void BringToTop(BatchedQuadMesh slot)
    {
        int p = layerOrder.IndexOf(slot);
        if (p < 0)
            return;
        MoveDrawPosition(p, layerOrder.Count - 1);
    }

    public void SendToBottom(BatchedQuadMesh slot)
    {
        int p = layerOrder.IndexOf(slot);
        if (p < 0)
            return;
        MoveDrawPosition(p, 0);
    }

    public void PlaceAbove(BatchedQuadMesh slot, BatchedQuadMesh other)
    {
        int p = layerOrder.IndexOf(slot), q = layerOrder.IndexOf(other);
        if (p < 0 || q < 0 || p > q || p == q)
            return;
        MoveDrawPosition(p, q);
    }

    public void PlaceBelow(BatchedQuadMesh slot, BatchedQuadMesh other)
    {
        int p = layerOrder.IndexOf(slot), q = layerOrder.IndexOf(other);
        if (p < 0 || q < 0 || p < q || p == q)
            return;
        MoveDrawPosition(p, q);
    }

    // Sorts the draw order by layer (the runtime's unstable sort) and rewrites every index block.
    public void Resort()
    {
        layerOrder.Sort(orderComparer);
        for (int k = 0; k < layerOrder.Count; k++)
            WriteIndices(k, layerOrder[k]);
        layoutDirty = true;
    }

    public void MarkPositionsDirty() { positionsDirty = true; }
    public void MarkTexCoordsDirty() { texCoordsDirty = true; }
    public void MarkTintsDirty() { tintsDirty = true; }
    public void MarkBoundsDirty() { boundsDirty = true; }

    public void StartBoundsRefresh(float seconds)
    {
        boundsPeriod = seconds;
        InvokeRepeating("MarkBoundsDirty", seconds, seconds);
    }

    public void StopBoundsRefresh() { CancelInvoke("MarkBoundsDirty"); }

    public bool IsReady() { return isReady; }

    public Vector2 PixelsToUVSize(float x, float y)
    {
        if (atlasTexture == null)
            return Vector2.zero;
        return new Vector2(x / atlasTexture.width, y / atlasTexture.height);
    }

    public Vector2 PixelsToUVSize(int x, int y) { return PixelsToUVSize((float)x, (float)y); }

    public Vector2 PixelToUVPoint(float x, float y)
    {
        if (atlasTexture == null)
            return Vector2.zero;
        return new Vector2(x / (atlasTexture.width - 1), 1f - y / (atlasTexture.height - 1));
    }

    public Vector2 PixelToUVPoint(int x, int y) { return PixelToUVPoint((float)x, (float)y); }

    public void DrawSelectedGizmo() { DrawBoundsGizmo(); }

    // Makes the second UV set (four per slot) the first time a frame-blending slot writes one; it
    // then grows and uploads with the other arrays.
    public void EnsureSecondUVs()
    {
        if (texCoords2 != null || slots == null)
            return;
        texCoords2 = new Vector2[4 * slots.Length];
        for (int i = 0; i < slots.Length; i++)
            slots[i].BindArrays(positions, texCoords, texCoords2, tints);
        layoutDirty = true;
    }

    // growBy below 1 could not make a slot: it counts as 1, with one warning.
    int GrowthStep()
    {
        if (growBy >= 1)
            return growBy;
        if (!growByWarned)
        {
            growByWarned = true;
            Debug.LogWarning("The sprite mesh builder '" + name + "' grows by " + growBy + " slots, which makes none: it grows by 1");
        }
        return 1;
    }

    // Lengthens every shared array by count slots and makes the new slots, all free. The highest
    // new index is handed out first (free slots are pushed at the front).
    int Grow(int count)
    {
        int first = slots == null ? 0 : slots.Length;
        int n = first + count;
        slots = Longer(slots, n);
        boneTransforms = Longer(boneTransforms, n);
        bindMatrices = Longer(bindMatrices, n);
        positions = Longer(positions, 4 * n);
        weights = Longer(weights, 4 * n);
        texCoords = Longer(texCoords, 4 * n);
        if (texCoords2 != null)
            texCoords2 = Longer(texCoords2, 4 * n);
        tints = Longer(tints, 4 * n);
        indices = Longer(indices, 6 * n);

        for (int i = 0; i < first; i++)
            slots[i].BindArrays(positions, texCoords, texCoords2, tints);

        Transform own = transform;
        for (int i = first; i < n; i++)
        {
            BatchedQuadMesh slot = new BatchedQuadMesh();
            slots[i] = slot;
            slot.index = i;
            slot.Batcher = this;
            slot.BindArrays(positions, texCoords, texCoords2, tints);
            for (int k = 0; k < 4; k++)
                slot.vertexSlots[k] = slot.uvSlots[k] = slot.colorSlots[k] = 4 * i + k;
            freeSlots.Add(slot);
            int c = 4 * i;
            indices[6 * i] = c;
            indices[6 * i + 1] = c + 3;
            indices[6 * i + 2] = c + 1;
            indices[6 * i + 3] = c + 3;
            indices[6 * i + 4] = c + 2;
            indices[6 * i + 5] = c + 1;
            layerOrder.Add(slot);
            boneTransforms[i] = own;
            bindMatrices[i] = own.worldToLocalMatrix * own.localToWorldMatrix;
            BindSlotWeights(slot);
        }
        positionsDirty = texCoordsDirty = tintsDirty = layoutDirty = true;
        return first;
    }

    static T[] Longer<T>(T[] old, int length)
    {
        T[] longer = new T[length];
        if (old != null)
            System.Array.Copy(old, longer, old.Length);
        return longer;
    }

    void BindSlotWeights(BatchedQuadMesh slot)
    {
        for (int k = 0; k < 4; k++)
        {
            int v = slot.vertexSlots[k];
            weights[v].boneIndex0 = slot.index;
            weights[v].weight0 = 1f;
        }
    }

    // The slot goes back to the free list (at the front: it is the next handed out) with its
    // positions zeroed; it keeps its draw position and indices, which now draw nothing.
    void ReleaseSlot(BatchedQuadMesh slot)
    {
        for (int k = 0; k < 4; k++)
            positions[slot.vertexSlots[k]] = Vector3.zero;
        usedSlots.Remove(slot);
        if (this != null && gameObject != null)
            boneTransforms[slot.index] = transform;
        slot.ClearHidden();
        SpriteRoot owner = slot.Owner;
        if (owner != null)
            owner.QuadMesh = null;
        slot.Owner = null;
        freeSlots.Add(slot);
        positionsDirty = true;
    }

    void WriteIndices(int position, BatchedQuadMesh slot)
    {
        int[] c = slot.vertexSlots;
        int at = 6 * position;
        if (faceWinding != SpriteRoot.FACE_WINDING.CounterClockwise)
        {
            indices[at] = c[0];
            indices[at + 1] = c[3];
            indices[at + 2] = c[1];
            indices[at + 3] = c[3];
            indices[at + 4] = c[2];
            indices[at + 5] = c[1];
        }
        else
        {
            indices[at] = c[0];
            indices[at + 1] = c[1];
            indices[at + 2] = c[3];
            indices[at + 3] = c[3];
            indices[at + 4] = c[1];
            indices[at + 5] = c[2];
        }
    }

    // Moves the slot at draw position from to position to; the entries between shift one place.
    void MoveDrawPosition(int from, int to)
    {
        BatchedQuadMesh slot = layerOrder[from];
        System.Array.Copy(indices, 6 * from, movedBlock, 0, 6);
        if (from < to)
            System.Array.Copy(indices, 6 * (from + 1), indices, 6 * from, 6 * (to - from));
        else if (from > to)
            System.Array.Copy(indices, 6 * to, indices, 6 * (to + 1), 6 * (from - to));
        System.Array.Copy(movedBlock, 0, indices, 6 * to, 6);
        layerOrder.RemoveAt(from);
        layerOrder.Insert(to, slot);
        layoutDirty = true;
    }

    // Uploads what changed: everything after a layout change, otherwise only the dirty arrays.
    void Flush(bool playing)
    {
        if (batchMesh == null || skinRenderer == null)
            return;
        if (layoutDirty)
        {
            positionsDirty = texCoordsDirty = tintsDirty = layoutDirty = boundsDirty = false;
            skinRenderer.bones = boneTransforms;
            batchMesh.Clear();
            batchMesh.vertices = positions;
            batchMesh.bindposes = bindMatrices;
            batchMesh.boneWeights = weights;
            batchMesh.uv = texCoords;
            if (texCoords2 != null)
                batchMesh.uv2 = texCoords2;
            batchMesh.colors = tints;
            batchMesh.triangles = indices;
            if (playing)
            {
                batchMesh.RecalculateNormals();
                if (boundsFollowVertices)
                    batchMesh.RecalculateBounds();
            }
            return;
        }
        if (positionsDirty)
        {
            positionsDirty = false;
            if (boundsFollowVertices || !playing)
                boundsDirty = true;
            batchMesh.vertices = positions;
        }
        if (boundsDirty)
        {
            batchMesh.RecalculateBounds();
            boundsDirty = false;
        }
        if (tintsDirty)
        {
            tintsDirty = false;
            batchMesh.colors = tints;
        }
        if (texCoordsDirty)
        {
            texCoordsDirty = false;
            batchMesh.uv = texCoords;
            if (texCoords2 != null)
                batchMesh.uv2 = texCoords2;
        }
    }

    void DrawBoundsGizmo()
    {
        Renderer batchRenderer = renderer;
        if (batchRenderer == null)
            return;
        Bounds bounds = batchRenderer.bounds;
        Gizmos.color = GizmoColor;
        DrawCentreCross(bounds);
        Gizmos.DrawWireCube(bounds.center, bounds.size);
    }

    static void DrawCentreCross(Bounds bounds)
    {
        Vector3 size = bounds.size, centre = bounds.center;
        float k = 0.015f * Mathf.Max(size.x, Mathf.Max(size.y, size.z));
        Gizmos.DrawLine(centre - Vector3.up * k, centre + Vector3.up * k);
        Gizmos.DrawLine(centre - Vector3.right * k, centre + Vector3.right * k);
        Gizmos.DrawLine(centre - Vector3.forward * k, centre + Vector3.forward * k);
    }
}
