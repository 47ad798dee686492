using TalmarEngine;

// Supplied by the atlas-building tool: the path of the asset with the given id.
public delegate string AssetIdToPath(string assetId);
