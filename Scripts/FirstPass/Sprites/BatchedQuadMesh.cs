using TalmarEngine;

// One slot of a sprite mesh builder's shared batch: the sprite writes its own four-element arrays
// and the slot copies them into the batch's shared arrays, marking what the batch must upload.
public class BatchedQuadMesh : ILinkable<BatchedQuadMesh>, IQuadMesh
{
    public SpriteRoot owner;
    public SpriteMeshBuilder batcher;
    public BatchedQuadMesh prevLink;
    public BatchedQuadMesh nextLink;
    public Vector3[] corners = new Vector3[4];
    public Vector2[] cornerUVs = new Vector2[4];
    public Vector2[] cornerUVs2 = new Vector2[4];
    public Material batchMaterial;
    public Texture batchTexture;
    public Vector3[] sharedPositions;
    public Vector2[] sharedTexCoords;
    public Vector2[] sharedTexCoords2;
    public Color[] sharedTints;
    public bool hidden;
    public int index;
    public int sortLayer;
    public bool secondUVsOn;
    public int[] vertexSlots = new int[4];
    public int[] uvSlots = new int[4];
    public int[] colorSlots = new int[4];

    public virtual BatchedQuadMesh Prev
    {
        get { return prevLink; }
        set { prevLink = value; }
    }

    public virtual BatchedQuadMesh Next
    {
        get { return nextLink; }
        set { nextLink = value; }
    }

    public virtual SpriteRoot Owner
    {
        get { return owner; }
        set
        {
            owner = value;
            if (value != null)
                SetColor(value.tint);
        }
    }

    public virtual Texture Texture { get { return batchTexture; } }
    public virtual Material Material { get { return batchMaterial; } }
    public virtual Vector3[] Vertices { get { return corners; } }
    public virtual Vector2[] UVs { get { return cornerUVs; } }
    public virtual Vector2[] SecondUVs { get { return cornerUVs2; } }

    public virtual bool UseSecondUVs
    {
        get { return secondUVsOn; }
        set { secondUVsOn = value; }
    }

    public virtual void Init()
    {
        if (owner == null)
            return;
        if (!owner.hasStarted)
            owner.Start();
        owner.PrepareQuad(batchTexture, null);
        owner.SetTint(owner.tint);
    }

    // Ignored while hidden: the slot's positions stay collapsed until it is shown.
    public virtual void VerticesChanged()
    {
        if (hidden || sharedPositions == null)
            return;
        for (int k = 0; k < 4; k++)
            sharedPositions[vertexSlots[k]] = corners[k];
        batcher.positionsDirty = true;
    }

    public virtual void UVsChanged()
    {
        if (sharedTexCoords == null)
            return;
        for (int k = 0; k < 4; k++)
            sharedTexCoords[uvSlots[k]] = cornerUVs[k];
        if (secondUVsOn)
        {
            // The batch makes its second UV set the first time a slot draws one.
            if (sharedTexCoords2 == null)
                batcher.EnsureSecondUVs();
            for (int k = 0; k < 4; k++)
                sharedTexCoords2[uvSlots[k]] = cornerUVs2[k];
        }
        batcher.texCoordsDirty = true;
    }

    public virtual void SetColor(Color color)
    {
        if (sharedTints == null)
            return;
        for (int k = 0; k < 4; k++)
            sharedTints[colorSlots[k]] = color;
        batcher.tintsDirty = true;
    }

    // The batch has one renderer for all its sprites, so hiding collapses the quad to a point.
    public virtual void Hide(bool hide)
    {
        if (hide)
        {
            for (int k = 0; k < 4; k++)
                corners[k] = Vector3.zero;
            VerticesChanged();
            hidden = true;
            return;
        }
        hidden = false;
        if (owner == null)
            return;
        if (owner.matchScreenPixels)
            owner.ApplySizing();
        else
            owner.Resize(owner.quadWidth, owner.quadHeight);
    }

    public virtual bool IsHidden { get { return hidden; } }

    public SpriteMeshBuilder Batcher
    {
        get { return batcher; }
        set
        {
            batcher = value;
            batchMaterial = null;
            batchTexture = null;
            if (value == null)
                return;
            Renderer batchRenderer = value.renderer;
            if (batchRenderer != null)
                batchMaterial = batchRenderer.sharedMaterial;
            if (batchMaterial != null)
                batchTexture = batchMaterial.GetTexture(SpriteRoot.TextureProperty);
        }
    }

    public void BindArrays(Vector3[] positions, Vector2[] uvs, Vector2[] uvs2, Color[] colors)
    {
        sharedPositions = positions;
        sharedTexCoords = uvs;
        sharedTexCoords2 = uvs2;
        sharedTints = colors;
    }

    public void ClearHidden() { hidden = false; }
}
