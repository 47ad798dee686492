using TalmarEngine;

// The sprite with frame-animation plumbing: clip handlers, frame timing and its place on the
// animation ticker, kept consistent across disable, enable, hide and delete. Stepping is the
// subclasses' work.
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

    // Hiding pauses the clip: showing again does not resume it.
    public override void SetHidden(bool hidden)
    {
        base.SetHidden(hidden);
        if (hidden)
            PauseClip();
    }

    // Off the ticker while disabled, remembering that the clip was playing.
    public override void OnDisable()
    {
        base.OnDisable();
        if (inTicker)
        {
            RemoveFromTicker();
            inTicker = true;
        }
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (Application.isPlaying && inTicker)
        {
            inTicker = false;
            AddToTicker();
        }
    }

    // Leaves the ticker before the mesh goes.
    public override void ReleaseMesh()
    {
        if (inTicker)
        {
            RemoveFromTicker();
            inTicker = true;
        }
        base.ReleaseMesh();
    }

    public override void Copy(SpriteRoot other)
    {
        base.Copy(other);
        SpriteBase source = other as SpriteBase;
        if (source != null)
        {
            defaultClipIndex = source.defaultClipIndex;
            playOnStart = source.playOnStart;
        }
    }

    public override void Clear()
    {
        base.Clear();
        SetClipFinishedHandler(null);
    }

    public override void Start()
    {
        base.Start();
        if (quadMesh != null)
            quadMesh.UseSecondUVs = blendFrames;
    }

    public abstract void RemoveFromTicker();
    public abstract void AddToTicker();
    public virtual void StopClip() { }
    public virtual void PlayClipReverse(string name) { }
    public virtual void PlayClipReverse(int index) { }
    public virtual void PlayClip(string name) { }
    public virtual void PlayClip(int index) { }
    public virtual bool TickAnimation(float seconds) { return false; }

    public void SetClipFinishedHandler(ClipFinishedHandler handler) { clipFinished = handler; }
    public void SetFrameHandler(FrameEvent handler) { frameHandler = handler; }
    public void SetResizeHandler(ResizeHandler handler) { onResized = handler; }
    public void AddResizeHandler(ResizeHandler handler) { onResized += handler; }
    public void RemoveResizeHandler(ResizeHandler handler) { onResized -= handler; }
    public void SetFrameRate(float framesPerSecond) { secondsPerFrame = 1f / framesPerSecond; }

    public void PauseClip()
    {
        if (inTicker)
            RemoveFromTicker();
    }

    // Shows the sprite's static frame again (a stopped clip, or the end action that asks for it).
    public void RestoreStaticFrame()
    {
        if (inTicker)
            StopClip();
        ResetAppliedUVs();
        ReapplyInset();
        if (sizeFromFrame || matchScreenPixels)
            ApplySizing();
    }

    public bool IsAnimating
    {
        get { return inTicker; }
        set
        {
            if (value)
                PlayClip(currentClipIndex);
        }
    }

    public bool Animating() { return inTicker; }

    public int CurrentClipIndex
    {
        get { return currentClipIndex; }
        set { currentClipIndex = value; }
    }
}
