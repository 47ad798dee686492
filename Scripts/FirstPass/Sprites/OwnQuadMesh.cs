using TalmarEngine;

// A sprite's own quad: a mesh filter, a mesh renderer and a four-vertex mesh on the sprite's game
// object. The sprite writes the arrays in place; each change is one upload of that array.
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

    // Binding finds or adds the filter and renderer and takes their mesh and texture.
    public virtual SpriteRoot Owner
    {
        get { return owner; }
        set
        {
            owner = value;
            if (value == null)
                return;
            if (value.quadMesh != this)
                value.QuadMesh = this;
            ownFilter = (MeshFilter)value.GetComponent(typeof(MeshFilter));
            if (ownFilter == null)
                ownFilter = (MeshFilter)value.gameObject.AddComponent(typeof(MeshFilter));
            ownRenderer = (MeshRenderer)value.GetComponent(typeof(MeshRenderer));
            if (ownRenderer == null)
                ownRenderer = (MeshRenderer)value.gameObject.AddComponent(typeof(MeshRenderer));
            ownMesh = ownFilter != null ? ownFilter.sharedMesh : null;
            Material material = ownRenderer != null ? ownRenderer.sharedMaterial : null;
            if (material != null)
                ownTexture = material.GetTexture(SpriteRoot.TextureProperty);
        }
    }

    public virtual Texture Texture { get { return ownTexture; } }

    public virtual Material Material
    {
        get { return ownRenderer != null ? ownRenderer.sharedMaterial : null; }
        set
        {
            if (ownRenderer == null)
                return;
            ownRenderer.sharedMaterial = value;
            ownTexture = value != null ? value.mainTexture : null;
            if (owner != null && ownTexture != null)
                owner.SetTexturePixels(ownTexture);
        }
    }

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
        if (ownMesh == null)
            CreateMesh();
        if (ownMesh == null || owner == null)
            return;   // the filter is gone: nothing to draw into
        ownMesh.Clear();
        ownMesh.vertices = corners;
        ownMesh.uv = cornerUVs;
        ownMesh.colors = cornerColors;
        ownMesh.triangles = quadIndices;
        SetWinding((int)owner.faceWinding);
        owner.PrepareQuad(ownTexture, this);
        ownMesh.RecalculateNormals();
        owner.SetTint(owner.tint);
    }

    public virtual void VerticesChanged()
    {
        if (ownMesh == null)
            return;
        ownMesh.vertices = corners;
        ownMesh.RecalculateBounds();
    }

    public virtual void UVsChanged()
    {
        if (ownMesh == null)
            return;
        ownMesh.uv = cornerUVs;
        if (secondUVsOn)
            ownMesh.uv2 = cornerUVs2;
    }

    public virtual void SetColor(Color color)
    {
        for (int k = 0; k < 4; k++)
            cornerColors[k] = color;
        if (ownMesh != null)
            ownMesh.colors = cornerColors;
    }

    public virtual void Hide(bool hide)
    {
        if (ownRenderer != null)
            ownRenderer.enabled = !hide;
    }

    public virtual bool IsHidden { get { return ownRenderer == null || !ownRenderer.enabled; } }

    // One index order for both windings: the sprite mirrors its corners for CounterClockwise.
    public virtual void SetWinding(int winding)
    {
        quadIndices[0] = 0;
        quadIndices[1] = 3;
        quadIndices[2] = 1;
        quadIndices[3] = 3;
        quadIndices[4] = 2;
        quadIndices[5] = 1;
        if (ownMesh != null)
            ownMesh.triangles = quadIndices;
    }

    public virtual Mesh Mesh
    {
        get
        {
            if (ownMesh == null)
                CreateMesh();
            return ownMesh;
        }
        set { ownMesh = value; }
    }

    public void CreateMesh()
    {
        if (ownFilter == null)
            return;
        ownFilter.sharedMesh = new Mesh();
        ownMesh = ownFilter.sharedMesh;
        if (owner != null && owner.keepAcrossLevels)
            Object.DontDestroyOnLoad(ownMesh);
    }

    public void KeepMeshAcrossLevels()
    {
        if (ownMesh != null)
            Object.DontDestroyOnLoad(ownMesh);
    }
}
