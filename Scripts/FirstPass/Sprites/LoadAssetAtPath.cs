using TalmarEngine;

// Supplied by the atlas-building tool: loads the asset of the given type from a path.
public delegate Object LoadAssetAtPath(string path, System.Type type);
