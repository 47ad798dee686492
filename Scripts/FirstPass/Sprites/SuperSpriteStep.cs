using TalmarEngine;

// One step of a composite sprite's animation: a sprite and the clip it plays.
[ContractShell]
[System.Serializable]
public class SuperSpriteStep
{
    public AtlasSpriteBase sprite;
    public string clipName;
    [System.NonSerialized] public FrameClip clip;

    public bool Resolve() { return ContractShellAttribute.NotBuilt<bool>("SuperSpriteStep.Resolve"); }
    public void Play() { ContractShellAttribute.NotBuilt("SuperSpriteStep.Play"); }
    public void PlayReverse() { ContractShellAttribute.NotBuilt("SuperSpriteStep.PlayReverse"); }
}
