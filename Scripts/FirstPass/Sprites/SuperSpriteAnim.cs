using TalmarEngine;

// An animation of a composite sprite: clips of several sprites played one after another.
[ContractShell]
[System.Serializable]
public class SuperSpriteAnim
{
    public string animName;
    public SuperSpriteStep[] steps = new SuperSpriteStep[0];
    public int loopCount;
    public bool pingPong;
    public AFTER_PLAY afterPlay = AFTER_PLAY.Stay;
    public bool hideByDeactivating;
    public bool hideRecursively;
    [System.NonSerialized] public SuperSpriteAnimDelegate finishedHandler;
    [System.NonSerialized] public int index;
    [System.NonSerialized] public int curStep;
    [System.NonSerialized] public int direction = 1;
    [System.NonSerialized] public int loopCounter;
    [System.NonSerialized] public bool playing;

    public void Init(int index, SuperSpriteAnimDelegate finished, SpriteBase.FrameEvent stepHandler) { ContractShellAttribute.NotBuilt("SuperSpriteAnim.Init"); }
    public void SetStepHandler(SpriteBase.FrameEvent handler) { ContractShellAttribute.NotBuilt("SuperSpriteAnim.SetStepHandler"); }
    public void Reset() { ContractShellAttribute.NotBuilt("SuperSpriteAnim.Reset"); }
    public void Play() { ContractShellAttribute.NotBuilt("SuperSpriteAnim.Play"); }
    public void Stop() { ContractShellAttribute.NotBuilt("SuperSpriteAnim.Stop"); }
    public void Pause() { ContractShellAttribute.NotBuilt("SuperSpriteAnim.Pause"); }
    public void Resume() { ContractShellAttribute.NotBuilt("SuperSpriteAnim.Resume"); }
    public bool IsPlaying() { return ContractShellAttribute.NotBuilt<bool>("SuperSpriteAnim.IsPlaying"); }
    public AtlasSpriteBase CurrentSprite() { return ContractShellAttribute.NotBuilt<AtlasSpriteBase>("SuperSpriteAnim.CurrentSprite"); }
    public void HideCurrent(bool hide) { ContractShellAttribute.NotBuilt("SuperSpriteAnim.HideCurrent"); }
    public bool IsCurrentHidden() { return ContractShellAttribute.NotBuilt<bool>("SuperSpriteAnim.IsCurrentHidden"); }
    public void HideStep(AtlasSpriteBase sprite, bool hide) { ContractShellAttribute.NotBuilt("SuperSpriteAnim.HideStep"); }
    public void Delete() { ContractShellAttribute.NotBuilt("SuperSpriteAnim.Delete"); }
    public void OnStepEnded(SpriteBase sprite) { ContractShellAttribute.NotBuilt("SuperSpriteAnim.OnStepEnded"); }
}
