using TalmarEngine;

// Supplied by the atlas-building tool: the asset id of the asset at a path.
public delegate string AssetPathToId(string path);
