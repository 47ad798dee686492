using TalmarEngine;

// The sprite with frame-animation plumbing: clip handlers, the ticker entry and the static frame.
[ContractShell]
public abstract class SpriteBase : SpriteRoot, ITickable
{
    public delegate void ClipFinishedHandler(SpriteBase sprite);

    public delegate void FrameEvent(SpriteBase sprite, int frame);

    [System.NonSerialized] public ClipFinishedHandler clipFinished;
    [System.NonSerialized] public FrameEvent frameHandler;
    public bool playOnStart;
    public bool blendFrames;
    public int defaultClipIndex;
    [System.NonSerialized] public int currentClipIndex;
    [System.NonSerialized] public float frameTimer;
    [System.NonSerialized] public float secondsPerFrame;
    [System.NonSerialized] public float framesDue;
    [System.NonSerialized] public bool inTicker;
    [System.NonSerialized] public SPRITE_FRAME nextFrame = new SPRITE_FRAME(0);

    public override void SetHidden(bool hidden) { base.SetHidden(hidden); }
    public override void OnDisable() { base.OnDisable(); }
    public override void OnEnable() { base.OnEnable(); }
    public override void ReleaseMesh() { base.ReleaseMesh(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Clear() { base.Clear(); }
    public override void Start() { base.Start(); }
    public override void Awake() { base.Awake(); }

    public abstract void RemoveFromTicker();
    public abstract void AddToTicker();
    public virtual void StopClip() { ContractShellAttribute.NotBuilt("SpriteBase.StopClip"); }
    public virtual void PlayClipReverse(string name) { ContractShellAttribute.NotBuilt("SpriteBase.PlayClipReverse"); }
    public virtual void PlayClipReverse(int index) { ContractShellAttribute.NotBuilt("SpriteBase.PlayClipReverse"); }
    public virtual void PlayClip(string name) { ContractShellAttribute.NotBuilt("SpriteBase.PlayClip"); }
    public virtual void PlayClip(int index) { ContractShellAttribute.NotBuilt("SpriteBase.PlayClip"); }
    public virtual bool TickAnimation(float seconds) { return ContractShellAttribute.NotBuilt<bool>("SpriteBase.TickAnimation"); }

    public void SetClipFinishedHandler(ClipFinishedHandler handler) { ContractShellAttribute.NotBuilt("SpriteBase.SetClipFinishedHandler"); }
    public void SetFrameHandler(FrameEvent handler) { ContractShellAttribute.NotBuilt("SpriteBase.SetFrameHandler"); }
    public void SetResizeHandler(ResizeHandler handler) { ContractShellAttribute.NotBuilt("SpriteBase.SetResizeHandler"); }
    public void AddResizeHandler(ResizeHandler handler) { ContractShellAttribute.NotBuilt("SpriteBase.AddResizeHandler"); }
    public void RemoveResizeHandler(ResizeHandler handler) { ContractShellAttribute.NotBuilt("SpriteBase.RemoveResizeHandler"); }
    public void SetFrameRate(float framesPerSecond) { ContractShellAttribute.NotBuilt("SpriteBase.SetFrameRate"); }
    public void PauseClip() { ContractShellAttribute.NotBuilt("SpriteBase.PauseClip"); }
    public void RestoreStaticFrame() { ContractShellAttribute.NotBuilt("SpriteBase.RestoreStaticFrame"); }

    public bool IsAnimating
    {
        get { return ContractShellAttribute.NotBuilt<bool>("SpriteBase.IsAnimating"); }
        set { ContractShellAttribute.NotBuilt("SpriteBase.IsAnimating"); }
    }

    public bool Animating() { return ContractShellAttribute.NotBuilt<bool>("SpriteBase.Animating"); }

    public int CurrentClipIndex
    {
        get { return ContractShellAttribute.NotBuilt<int>("SpriteBase.CurrentClipIndex"); }
        set { ContractShellAttribute.NotBuilt("SpriteBase.CurrentClipIndex"); }
    }
}
