using TalmarEngine;

// Told which composite sprite's animation finished.
public delegate void SuperSpriteDelegate(SuperSprite sprite);
