using TalmarEngine;

// A composite sprite: named animations, each a sequence of clips played by several sprites.
[ContractShell]
public class SuperSprite : MonoBehaviour
{
    public SuperSpriteAnim[] anims = new SuperSpriteAnim[0];
    public bool autoStart;
    public int startIndex;
    [System.NonSerialized] public SuperSpriteAnim current;
    [System.NonSerialized] public SuperSpriteDelegate finishedHandler;
    [System.NonSerialized] public SpriteBase.FrameEvent stepHandler;
    [System.NonSerialized] public bool playing;
    [System.NonSerialized] public bool started;

    public void Start() { ContractShellAttribute.NotBuilt("SuperSprite.Start"); }
    public void Play(SuperSpriteAnim anim) { ContractShellAttribute.NotBuilt("SuperSprite.Play"); }
    public void Play(int index) { ContractShellAttribute.NotBuilt("SuperSprite.Play"); }
    public void Play(string name) { ContractShellAttribute.NotBuilt("SuperSprite.Play"); }
    public void SwitchTo(SuperSpriteAnim anim) { ContractShellAttribute.NotBuilt("SuperSprite.SwitchTo"); }
    public void SwitchTo(int index) { ContractShellAttribute.NotBuilt("SuperSprite.SwitchTo"); }
    public void SwitchTo(string name) { ContractShellAttribute.NotBuilt("SuperSprite.SwitchTo"); }
    public void Stop() { ContractShellAttribute.NotBuilt("SuperSprite.Stop"); }
    public void Pause() { ContractShellAttribute.NotBuilt("SuperSprite.Pause"); }
    public void Resume() { ContractShellAttribute.NotBuilt("SuperSprite.Resume"); }
    public void SetHidden(bool hidden) { ContractShellAttribute.NotBuilt("SuperSprite.SetHidden"); }
    public bool IsHidden() { return ContractShellAttribute.NotBuilt<bool>("SuperSprite.IsHidden"); }
    public SuperSpriteAnim GetCurrent() { return ContractShellAttribute.NotBuilt<SuperSpriteAnim>("SuperSprite.GetCurrent"); }
    public AtlasSpriteBase GetCurrentSprite() { return ContractShellAttribute.NotBuilt<AtlasSpriteBase>("SuperSprite.GetCurrentSprite"); }
    public SuperSpriteAnim GetAnimation(int index) { return ContractShellAttribute.NotBuilt<SuperSpriteAnim>("SuperSprite.GetAnimation"); }
    public SuperSpriteAnim GetAnimation(string name) { return ContractShellAttribute.NotBuilt<SuperSpriteAnim>("SuperSprite.GetAnimation"); }
    public bool IsPlaying() { return ContractShellAttribute.NotBuilt<bool>("SuperSprite.IsPlaying"); }
    public void SetFinishedHandler(SuperSpriteDelegate handler) { ContractShellAttribute.NotBuilt("SuperSprite.SetFinishedHandler"); }
    public void SetStepHandler(SpriteBase.FrameEvent handler) { ContractShellAttribute.NotBuilt("SuperSprite.SetStepHandler"); }
}
