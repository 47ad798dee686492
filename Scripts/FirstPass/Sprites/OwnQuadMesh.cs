using TalmarEngine;

// A sprite's own quad: a mesh filter, a mesh renderer and a mesh on the sprite's game object.
[ContractShell]
public class OwnQuadMesh : IQuadMesh
{
    public SpriteRoot owner;
    public MeshFilter ownFilter;
    public MeshRenderer ownRenderer;
    public Mesh ownMesh;
    public Texture ownTexture;
    public Vector3[] corners = new Vector3[4];
    public Color[] cornerColors = new Color[4];
    public Vector2[] cornerUVs = new Vector2[4];
    public Vector2[] cornerUVs2 = new Vector2[4];
    public int[] quadIndices = new int[6];
    public bool secondUVsOn;

    public virtual SpriteRoot Owner
    {
        get { return ContractShellAttribute.NotBuilt<SpriteRoot>("OwnQuadMesh.Owner"); }
        set { ContractShellAttribute.NotBuilt("OwnQuadMesh.Owner"); }
    }

    public virtual Texture Texture { get { return ContractShellAttribute.NotBuilt<Texture>("OwnQuadMesh.Texture"); } }

    public virtual Material Material
    {
        get { return ContractShellAttribute.NotBuilt<Material>("OwnQuadMesh.Material"); }
        set { ContractShellAttribute.NotBuilt("OwnQuadMesh.Material"); }
    }

    public virtual Vector3[] Vertices { get { return ContractShellAttribute.NotBuilt<Vector3[]>("OwnQuadMesh.Vertices"); } }
    public virtual Vector2[] UVs { get { return ContractShellAttribute.NotBuilt<Vector2[]>("OwnQuadMesh.UVs"); } }
    public virtual Vector2[] SecondUVs { get { return ContractShellAttribute.NotBuilt<Vector2[]>("OwnQuadMesh.SecondUVs"); } }

    public virtual bool UseSecondUVs
    {
        get { return ContractShellAttribute.NotBuilt<bool>("OwnQuadMesh.UseSecondUVs"); }
        set { ContractShellAttribute.NotBuilt("OwnQuadMesh.UseSecondUVs"); }
    }

    public virtual void Init() { ContractShellAttribute.NotBuilt("OwnQuadMesh.Init"); }
    public virtual void VerticesChanged() { ContractShellAttribute.NotBuilt("OwnQuadMesh.VerticesChanged"); }
    public virtual void UVsChanged() { ContractShellAttribute.NotBuilt("OwnQuadMesh.UVsChanged"); }
    public virtual void SetColor(Color color) { ContractShellAttribute.NotBuilt("OwnQuadMesh.SetColor"); }
    public virtual void Hide(bool hide) { ContractShellAttribute.NotBuilt("OwnQuadMesh.Hide"); }
    public virtual bool IsHidden { get { return ContractShellAttribute.NotBuilt<bool>("OwnQuadMesh.IsHidden"); } }
    public virtual void SetWinding(int winding) { ContractShellAttribute.NotBuilt("OwnQuadMesh.SetWinding"); }

    public virtual Mesh Mesh
    {
        get { return ContractShellAttribute.NotBuilt<Mesh>("OwnQuadMesh.Mesh"); }
        set { ContractShellAttribute.NotBuilt("OwnQuadMesh.Mesh"); }
    }

    public void CreateMesh() { ContractShellAttribute.NotBuilt("OwnQuadMesh.CreateMesh"); }
    public void KeepMeshAcrossLevels() { ContractShellAttribute.NotBuilt("OwnQuadMesh.KeepMeshAcrossLevels"); }
}
