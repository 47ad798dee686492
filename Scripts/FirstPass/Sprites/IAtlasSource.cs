using TalmarEngine;

// What the atlas-building tool reads and writes of a sprite whose frames come from an atlas.
public interface IAtlasSource
{
    void Gather(AssetIdToPath idToPath, LoadAssetAtPath loadAsset, AssetPathToId pathToId);
    Texture2D[] GetPackSources();
    AtlasFrame[] GetPackFrames();
    Material GetAtlasMaterial(out string error);
    AtlasFrame FirstFrame();
    void SetAtlasUVs(Rect uvs);
    // The sprite's game object, for every caller that asks for it.
    GameObject GetGameObject();
    bool GetPackOption();
    AtlasAnimDef[] GetClipDefs();
    void SetClipDefs(AtlasAnimDef[] defs);
    SpriteRoot.PIVOT GetPivot();
    Color GetTintColor();
    void SetTintColor(Color color);
    bool HasFreeClipList();
}
