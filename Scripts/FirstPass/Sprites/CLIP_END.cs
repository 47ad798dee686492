using TalmarEngine;

// What a sprite does when a clip or a chain of clips has played out.
public enum CLIP_END
{
    KeepLastFrame = 0,
    ShowStaticFrame = 1,
    PlayDefaultClip = 2,
    HideSprite = 3,
    DeactivateObject = 4,
    DestroyObject = 5
}
