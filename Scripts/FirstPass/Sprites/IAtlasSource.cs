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
    GameObject GetGameObject();
    bool GetPackOption();
    GameObject GetOwnerObject();
    AtlasAnimDef[] GetClipDefs();
    void SetClipDefs(AtlasAnimDef[] defs);
    SpriteRoot.PIVOT GetPivot();
    Color GetTintColor();
    void SetTintColor(Color color);
    bool HasFreeClipList();
}
