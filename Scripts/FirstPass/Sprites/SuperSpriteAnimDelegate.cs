using TalmarEngine;

// Told which animation of a composite sprite finished.
public delegate void SuperSpriteAnimDelegate(SuperSpriteAnim anim);
