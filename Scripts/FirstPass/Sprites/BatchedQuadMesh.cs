using TalmarEngine;

// One slot of a sprite mesh builder's shared batch: four vertices of its skinned mesh.
[ContractShell]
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
        get { return ContractShellAttribute.NotBuilt<BatchedQuadMesh>("BatchedQuadMesh.Prev"); }
        set { ContractShellAttribute.NotBuilt("BatchedQuadMesh.Prev"); }
    }

    public virtual BatchedQuadMesh Next
    {
        get { return ContractShellAttribute.NotBuilt<BatchedQuadMesh>("BatchedQuadMesh.Next"); }
        set { ContractShellAttribute.NotBuilt("BatchedQuadMesh.Next"); }
    }

    public virtual SpriteRoot Owner
    {
        get { return ContractShellAttribute.NotBuilt<SpriteRoot>("BatchedQuadMesh.Owner"); }
        set { ContractShellAttribute.NotBuilt("BatchedQuadMesh.Owner"); }
    }

    public virtual Texture Texture { get { return ContractShellAttribute.NotBuilt<Texture>("BatchedQuadMesh.Texture"); } }
    public virtual Material Material { get { return ContractShellAttribute.NotBuilt<Material>("BatchedQuadMesh.Material"); } }
    public virtual Vector3[] Vertices { get { return ContractShellAttribute.NotBuilt<Vector3[]>("BatchedQuadMesh.Vertices"); } }
    public virtual Vector2[] UVs { get { return ContractShellAttribute.NotBuilt<Vector2[]>("BatchedQuadMesh.UVs"); } }
    public virtual Vector2[] SecondUVs { get { return ContractShellAttribute.NotBuilt<Vector2[]>("BatchedQuadMesh.SecondUVs"); } }

    public virtual bool UseSecondUVs
    {
        get { return ContractShellAttribute.NotBuilt<bool>("BatchedQuadMesh.UseSecondUVs"); }
        set { ContractShellAttribute.NotBuilt("BatchedQuadMesh.UseSecondUVs"); }
    }

    public virtual void Init() { ContractShellAttribute.NotBuilt("BatchedQuadMesh.Init"); }
    public virtual void VerticesChanged() { ContractShellAttribute.NotBuilt("BatchedQuadMesh.VerticesChanged"); }
    public virtual void UVsChanged() { ContractShellAttribute.NotBuilt("BatchedQuadMesh.UVsChanged"); }
    public virtual void SetColor(Color color) { ContractShellAttribute.NotBuilt("BatchedQuadMesh.SetColor"); }
    public virtual void Hide(bool hide) { ContractShellAttribute.NotBuilt("BatchedQuadMesh.Hide"); }
    public virtual bool IsHidden { get { return ContractShellAttribute.NotBuilt<bool>("BatchedQuadMesh.IsHidden"); } }

    public SpriteMeshBuilder Batcher
    {
        get { return ContractShellAttribute.NotBuilt<SpriteMeshBuilder>("BatchedQuadMesh.Batcher"); }
        set { ContractShellAttribute.NotBuilt("BatchedQuadMesh.Batcher"); }
    }

    public void BindArrays(Vector3[] positions, Vector2[] uvs, Vector2[] uvs2, Color[] colors) { ContractShellAttribute.NotBuilt("BatchedQuadMesh.BindArrays"); }
    public void ClearHidden() { ContractShellAttribute.NotBuilt("BatchedQuadMesh.ClearHidden"); }
}
