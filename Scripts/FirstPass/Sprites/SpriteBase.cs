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

    // Set while a still's frame is shown inside its play call.
    bool showingStill;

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

    // The timing of a play request: the first step is due at once; a rate of 0 counts as one frame
    // a second.
    protected void StartTiming(float frameRate)
    {
        secondsPerFrame = frameRate != 0f ? 1f / frameRate : 1f;
        frameTimer = secondsPerFrame;
    }

    // After a play request: an animated clip shows its first frame and joins the ticker; a still is
    // shown and told on the next pass.
    protected void BeginPlaying(bool animates)
    {
        if (animates)
        {
            TickAnimation(0f);
            if (!inTicker)
                AddToTicker();
            return;
        }
        PauseClip();
        ShowStill();
    }

    // Adds a step's time; false while no frame is due (the cross-fade's alpha follows the time).
    protected bool FrameDue(float seconds)
    {
        frameTimer += Mathf.Max(0f, seconds);
        framesDue = frameTimer / secondsPerFrame;
        if (framesDue >= 1f)
            return true;
        if (blendFrames)
            SetTint(new Color(1f, 1f, 1f, 1f - framesDue));
        return false;
    }

    // The frame shown into the quad: its UVs with the inset, then its size.
    protected void ShowFrame()
    {
        appliedUVs = frame.uvRect;
        ReapplyInset();
        if (matchScreenPixels || sizeFromFrame)
            ApplySizing();
    }

    // The ticker membership both animated kinds fill AddToTicker and RemoveFromTicker with.
    protected void JoinTicker()
    {
        if (inTicker || !Application.isPlaying || !gameObject.active)
            return;
        inTicker = true;
        SpriteAnimationTicker.Add(this);
    }

    protected void LeaveTicker()
    {
        SpriteAnimationTicker.Remove(this);
        inTicker = false;
    }

    // Shows a still's frame inside its play call (a clip of at most one frame, or no frame rate).
    // Reaching the clip's end here runs no end action: the still has ended already, and its handler
    // is told on the next ticker pass, so a handler that plays again cannot recurse.
    protected void ShowStill()
    {
        showingStill = true;
        try
        {
            TickAnimation(0f);
        }
        finally
        {
            showingStill = false;
        }
        SpriteAnimationTicker.NotifyFinishedNextPass(this);
    }

    // The end of a clip: the clip's end action (CLIP_END), then the handler. Answers true when the
    // caller finishes the common end (dropping its current clip when the sprite left the ticker),
    // false when the action ended the step itself or the sprite is gone.
    protected bool RunEndAction(int action)
    {
        if (blendFrames)
            SetTint(Color.white);
        if (showingStill)
            return false;
        switch (action)
        {
            case 0:
                PauseClip();
                ShowFrame();
                break;
            case 1:
                RestoreStaticFrame();
                break;
            case 2:
                if (clipFinished != null)
                    clipFinished(this);
                if (this != null)
                    PlayClip(defaultClipIndex);
                return false;
            case 3:
                SetHidden(true);
                break;
            case 4:
                gameObject.active = false;
                break;
            case 5:
                if (clipFinished != null)
                    clipFinished(this);
                if (this != null)
                {
                    ReleaseMesh();
                    Object.Destroy(gameObject);
                }
                return false;
        }
        if (clipFinished != null)
            clipFinished(this);
        return this != null;
    }

    // The frame after the one shown into the quad's second UV set, for the cross-fade.
    protected void WriteSecondUVs(Rect r)
    {
        if (quadMesh == null)
            return;
        Vector2[] second = quadMesh.SecondUVs;
        second[0] = new Vector2(r.x, r.y + r.height);
        second[1] = new Vector2(r.x, r.y);
        second[2] = new Vector2(r.x + r.width, r.y);
        second[3] = new Vector2(r.x + r.width, r.y + r.height);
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
