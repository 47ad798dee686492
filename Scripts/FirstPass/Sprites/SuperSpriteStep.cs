using TalmarEngine;

// One step of a composite sprite's animation: a sprite and the clip it plays.
[System.Serializable]
public class SuperSpriteStep
{
    public AtlasSpriteBase sprite;
    public string clipName;
    [System.NonSerialized] public FrameClip clip;

    // Finds the clip by its exact name; an inactive sprite is woken for the lookup and put back.
    // True when the clip was found.
    public bool Resolve()
    {
        if (sprite == null)
            return false;
        GameObject owner = sprite.gameObject;
        bool woken = !owner.active;
        if (woken)
            owner.active = true;
        clip = sprite.GetClip(clipName);
        if (clip == null)
            Debug.LogError("The composite sprite's step names the clip \"" + clipName + "\", which the sprite '" + owner.name + "' does not have");
        if (woken)
            owner.active = false;
        return clip != null;
    }

    public void Play() { sprite.PlayClip(clip); }
    public void PlayReverse() { sprite.PlayClipReverse(clip); }
}
