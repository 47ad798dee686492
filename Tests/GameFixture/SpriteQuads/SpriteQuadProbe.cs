using System.Collections.Generic;
using TalmarEngine;

// Builds the fixture's sprites on the kit's layer, seen by the UI camera: three sprites with
// meshes of their own pinned to the screen by placements (a disc top left, a square cropped to
// 60 % top right, a mirrored yellow ring bottom middle), and a batch of twenty tiles in a turned
// grid, spawned from one batched sprite. After the frames it logs what it built:
// "SpriteQuadProbe own: <n> sprites, <n> renderers" and "SpriteQuadProbe batch: <n> sprites in <n> slots".
public class SpriteQuadProbe : MonoBehaviour
{
    public Material spriteMaterial;

    static readonly Rect[] s_Tiles = { new Rect(0, 0, 32, 32), new Rect(32, 0, 32, 32), new Rect(0, 32, 32, 32), new Rect(32, 32, 32, 32) };
    static readonly Color[] s_Tints = { Color.white, new Color(1f, 0.8f, 0.3f, 1f), new Color(0.6f, 1f, 1f, 0.8f), new Color(1f, 0.5f, 1f, 1f) };

    Camera uiCamera;
    SpriteMeshBuilder batch;
    readonly List<SpriteRoot> own = new List<SpriteRoot>();
    readonly List<SpriteRoot> tiles = new List<SpriteRoot>();
    int frames;

    void Start()
    {
        uiCamera = GameObject.Find("UICamera").camera;
        own.Add(Pinned("Disc", s_Tiles[0], HorizontalAnchor.LeftEdge, VerticalAnchor.TopEdge, new Vector3(40f, -40f, 2f)));
        SpriteRoot square = Pinned("Square", s_Tiles[1], HorizontalAnchor.RightEdge, VerticalAnchor.TopEdge, new Vector3(-40f, -40f, 2f));
        own.Add(square);
        SpriteRoot ring = Pinned("Ring", s_Tiles[3], HorizontalAnchor.ScreenMiddle, VerticalAnchor.BottomEdge, new Vector3(0f, 60f, 2f));
        ring.SetTint(new Color(1f, 0.9f, 0.1f, 1f));
        ring.SetFaceWinding(SpriteRoot.FACE_WINDING.CounterClockwise);
        own.Add(ring);
        square.CropRight(0.6f);

        GameObject batchObject = KitObject("Tile batch");
        SkinnedMeshRenderer skin = (SkinnedMeshRenderer)batchObject.AddComponent(typeof(SkinnedMeshRenderer));
        skin.sharedMaterial = spriteMaterial;
        batch = (SpriteMeshBuilder)batchObject.AddComponent(typeof(SpriteMeshBuilder));

        FixtureTileSprite first = Tile(0);
        first.SetBatched(true);
        first.batcher = batch;
        first.uvsReady = false;   // its own mesh took the whole texture before its tile was set
        batch.Attach(first);
        tiles.Add(first);
        for (int i = 1; i < 20; i++)
        {
            Vector3 at = new Vector3(-0.4f + 0.2f * (i % 5), 0.35f - 0.2f * (i / 5), 3f);
            FixtureTileSprite tile = (FixtureTileSprite)batch.SpawnSprite(first.gameObject, at, Quaternion.Euler(0f, 0f, 15f * i));
            tile.tilePixels = s_Tiles[i % 4];
            tile.SetTint(s_Tints[i % 4]);
            tile.SetSortLayer(i % 3);
            tiles.Add(tile);
        }
    }

    void Update()
    {
        if (++frames != 9)
            return;
        int renderers = 0;
        foreach (SpriteRoot sprite in own)
            if (sprite.GetComponent(typeof(MeshRenderer)) != null && sprite.quadMesh is OwnQuadMesh)
                renderers++;
        int held = 0;
        foreach (SpriteRoot tile in tiles)
            if (batch.HoldsSprite(tile))
                held++;
        Debug.Log("SpriteQuadProbe own: " + own.Count + " sprites, " + renderers + " renderers");
        Debug.Log("SpriteQuadProbe batch: " + held + " sprites in " + batch.slots.Length + " slots");
    }

    GameObject KitObject(string name)
    {
        GameObject go = new GameObject(name);
        go.layer = GameTexts.KitLayer;
        return go;
    }

    FixtureTileSprite Tile(int index)
    {
        GameObject go = KitObject("Tile");
        go.transform.position = new Vector3(-0.4f, 0.35f, 3f);
        FixtureTileSprite tile = (FixtureTileSprite)go.AddComponent(typeof(FixtureTileSprite));
        tile.tilePixels = s_Tiles[index];
        tile.pivot = SpriteRoot.PIVOT.Middle;
        tile.quadWidth = tile.quadHeight = 0.22f;
        tile.viewCamera = uiCamera;
        return tile;
    }

    // An own-mesh sprite sized one texel a screen pixel and pinned by a screen placement.
    SpriteRoot Pinned(string name, Rect tilePixels, HorizontalAnchor horizontal, VerticalAnchor vertical, Vector3 offset)
    {
        GameObject go = KitObject(name);
        ScreenPlacement placement = (ScreenPlacement)go.AddComponent(typeof(ScreenPlacement));
        placement.anchor.horizontal = horizontal;
        placement.anchor.vertical = vertical;
        placement.screenOffset = offset;
        go.AddComponent(typeof(MeshRenderer)).renderer.sharedMaterial = spriteMaterial;
        FixtureTileSprite sprite = (FixtureTileSprite)go.AddComponent(typeof(FixtureTileSprite));
        sprite.tilePixels = tilePixels;
        sprite.pivot = SpriteRoot.PIVOT.Middle;
        sprite.matchScreenPixels = true;
        sprite.viewCamera = uiCamera;
        sprite.uvsReady = false;
        sprite.InitQuad();
        return sprite;
    }
}
