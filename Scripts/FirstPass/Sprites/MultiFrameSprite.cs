using TalmarEngine;

// A sprite animated by chains of grid clips cut from its own texture in pixels, with a static
// frame given as a pixel rectangle. Stepped by the animation ticker like the atlas sprites.
public class MultiFrameSprite : SpriteBase
{
    const string NoChainAtIndexText = "The sprite has no animation at index ";
    const string NoChainNamedText = "The sprite has no animation named \"";

    public ClipChain[] chains;
    public ClipChain currentChain;
    public Vector2 pixelOrigin;
    public Vector2 pixelExtent;

    public override void EditorSync() { EditorSyncWith<MultiFrameSpriteSnapshot>(); }
    public override void PlayClipByIndex(int index) { PlayClip(index); }

    public override int FindClipIndex(string name)
    {
        if (chains == null)
            return -1;
        for (int i = 0; i < chains.Length; i++)
            if (string.Equals(chains[i].clipName, name, System.StringComparison.OrdinalIgnoreCase))
                return i;
        return -1;
    }

    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return pixelExtent; }
    public override void ResetAppliedUVs() { SetFrameFromPixels(pixelOrigin, pixelExtent); }

    public override void Copy(SpriteRoot other)
    {
        base.Copy(other);
        MultiFrameSprite source = other as MultiFrameSprite;
        if (source == null)
            return;
        pixelOrigin = source.pixelOrigin;
        pixelExtent = source.pixelExtent;
        ShowCopiedRect(source);
        if (source.chains != null && source.chains.Length > 0)
        {
            chains = new ClipChain[source.chains.Length];
            for (int i = 0; i < chains.Length; i++)
                chains[i] = source.chains[i].Clone();
        }
        if (chains != null)
            foreach (ClipChain chain in chains)
                chain.BuildFromSprite(this);
    }

    public override void Clear()
    {
        base.Clear();
        if (currentChain != null)
        {
            PauseClip();
            currentChain = null;
        }
    }

    public override void Start()
    {
        if (hasStarted)
            return;
        base.Start();
        if (playOnStart && chains != null && defaultClipIndex < chains.Length && Application.isPlaying)
            PlayClip(defaultClipIndex);
    }

    // Wake-up: the quad, then every chain numbered and its grids turned into UV frames.
    public override void Awake()
    {
        base.Awake();
        InitQuad();
        if (chains == null)
            chains = new ClipChain[0];
        for (int i = 0; i < chains.Length; i++)
        {
            chains[i].clipIndex = i;
            chains[i].BuildFromSprite(this);
        }
    }

    public override bool TickAnimation(float seconds)
    {
        if (currentChain == null)
            return false;
        if (!FrameDue(seconds))
            return true;
        while (framesDue >= 1f)
        {
            if (!currentChain.NextFrame(ref frame))
            {
                if (RunEndAction((int)currentChain.endAction) && !inTicker)
                    currentChain = null;
                return false;
            }
            framesDue -= 1f;
            frameTimer -= secondsPerFrame;
        }
        if (blendFrames)
            BlendIntoNextFrame();
        ShowFrame();
        return true;
    }

    public override void RemoveFromTicker() { LeaveTicker(); }
    public override void AddToTicker() { JoinTicker(); }

    public override void StopClip()
    {
        RemoveFromTicker();
        if (currentChain != null)
            currentChain.Rewind();
        RestoreStaticFrame();
    }

    public override void PlayClipReverse(string name)
    {
        ClipChain chain = NamedChain(name);
        if (chain != null)
            PlayClipReverse(chain);
    }

    public override void PlayClipReverse(int index)
    {
        ClipChain chain = IndexedChain(index);
        if (chain != null)
            PlayClipReverse(chain);
    }

    public override void PlayClip(string name)
    {
        ClipChain chain = NamedChain(name);
        if (chain != null)
            PlayClip(chain);
    }

    public override void PlayClip(int index)
    {
        ClipChain chain = IndexedChain(index);
        if (chain != null)
            PlayClip(chain);
    }

    public void PlayClip(ClipChain chain) { Play(chain, false); }
    public void PlayClipReverse(ClipChain chain) { Play(chain, true); }

    public void SwitchToClip(int index)
    {
        if (currentChain != null && inTicker && chains != null && index >= 0 && index < chains.Length && currentChain == chains[index])
            return;
        PlayClip(index);
    }

    public void SwitchToClip(string name)
    {
        if (currentChain != null && currentChain.clipName == name && inTicker)
            return;
        PlayClip(name);
    }

    public void SwitchToClip(ClipChain chain)
    {
        if (chain == currentChain && inTicker)
            return;
        PlayClip(chain);
    }

    public void ResumeClip()
    {
        if (currentChain != null)
            AddToTicker();
    }

    public ClipChain GetCurrentClip() { return currentChain; }

    public ClipChain GetClip(string name)
    {
        if (chains == null)
            return null;
        for (int i = 0; i < chains.Length; i++)
            if (chains[i].clipName == name)
                return chains[i];
        return null;
    }

    public void AddChain(ClipChain chain)
    {
        int count = chains != null ? chains.Length : 0;
        var longer = new ClipChain[count + 1];
        if (count > 0)
            System.Array.Copy(chains, longer, count);
        longer[count] = chain;
        chain.clipIndex = count;
        chains = longer;
    }

    public void Configure(float width, float height, Vector2 origin, Vector2 extent)
    {
        Configure(width, height, origin, extent, quadMesh != null ? quadMesh.Material : null);
    }

    public void Configure(float width, float height, Vector2 origin, Vector2 extent, Material material)
    {
        pixelOrigin = origin;
        pixelExtent = extent;
        ConfigureQuad(width, height, material);
        if (uvsReady)
        {
            ResetAppliedUVs();
            ReapplyInset();
        }
    }

    public void SetPixelOrigin(Vector2 origin)
    {
        pixelOrigin = origin;
        MovePixelOrigin(pixelOrigin, pixelExtent);
    }

    public void SetPixelOrigin(int x, int y) { SetPixelOrigin(new Vector2(x, y)); }

    // The new size keeps the inset on both sides: the right and top edges move in by twice its UV.
    public void SetPixelExtent(Vector2 extent)
    {
        pixelExtent = extent;
        ResizePixelRect(extent, 2f * insetUV);
    }

    public void SetPixelExtent(int width, int height) { SetPixelExtent(new Vector2(width, height)); }

    public static MultiFrameSprite Create(string name, Vector3 position) { return NewSpriteObject<MultiFrameSprite>(name, position); }

    public static MultiFrameSprite Create(string name, Vector3 position, Quaternion rotation)
    {
        return NewSpriteObject<MultiFrameSprite>(name, position, rotation);
    }

    // Forward or backward from the chain's first frame; a still is shown now and told next pass.
    void Play(ClipChain chain, bool backward)
    {
        if (isDeleted || !gameObject.active)
            return;
        if (!hasStarted)
            Start();
        currentChain = chain;
        if (!backward)
            currentClipIndex = chain.clipIndex;
        chain.Rewind();
        if (backward)
            chain.PrepareReverse();
        StartTiming(chain.frameRate);
        int shown = chain.TotalFramesShown();
        BeginPlaying(shown > 0 && (shown > 1 || chain.endAction != 0) && chain.frameRate != 0f);
    }

    // The following frame into the second UV set; the chain and its member clip are put back.
    void BlendIntoNextFrame()
    {
        int clipPos = currentChain.ClipPos, chainStep = currentChain.Step;
        GridClip member = currentChain.clips[clipPos];
        int memberIndex = member.FrameIndex, memberStep = member.Step;
        currentChain.NextFrame(ref nextFrame);
        WriteSecondUVs(nextFrame.uvRect);
        currentChain.ClipPos = clipPos;
        member.SetFrameIndex(memberIndex);
        currentChain.Step = chainStep;
        member.Step = memberStep;
        SetTint(new Color(1f, 1f, 1f, 1f - framesDue));
    }

    ClipChain IndexedChain(int index)
    {
        if (chains == null || index < 0 || index >= chains.Length)
        {
            Debug.LogError(NoChainAtIndexText + index + " on '" + name + "': nothing plays");
            return null;
        }
        return chains[index];
    }

    ClipChain NamedChain(string chainName)
    {
        ClipChain chain = GetClip(chainName);
        if (chain == null)
            Debug.LogError(NoChainNamedText + chainName + "\" on '" + name + "': nothing plays");
        return chain;
    }
}
