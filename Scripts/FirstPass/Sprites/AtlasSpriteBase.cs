using System.Collections.Generic;
using TalmarEngine;

// The sprite whose frames are rectangles of one packed atlas, played as frame clips built from the
// concrete class's definitions: forward or backward, by clip, index or name, stepped by the ticker
// with optional cross-fading, ending with the clip's end action. It also serves the atlas-building
// tool (IAtlasSource).
public abstract class AtlasSpriteBase : SpriteBase, IAtlasSource
{
    // The fixed texts of the kit's play errors and the tool's messages.
    const string NoClipAtIndexText = "The sprite has no clip at index ";
    const string NoClipNamedText = "The sprite has no clip named \"";

    public Texture2D[] packSources;
    public AtlasFrame[] packFrames;
    public bool packOption;
    [System.NonSerialized] public FrameClip[] clips;
    [System.NonSerialized] public FrameClip currentClip;

    public override void PlayClipByIndex(int index) { PlayClip(index); }

    public override int FindClipIndex(string name)
    {
        if (clips == null)
            return -1;
        for (int i = 0; i < clips.Length; i++)
            if (string.Equals(clips[i].clipName, name, System.StringComparison.OrdinalIgnoreCase))
                return i;
        return -1;
    }

    // The pixel size of the image behind the default frame, through the atlas tool's functions.
    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset)
    {
        AtlasAnimDef def = FirstClipDef();
        AtlasFrame first = FirstFrame();
        if (def == null || def.imageIds == null || def.imageIds.Length == 0)
            return Vector2.zero;
        if (first == null)
        {
            Debug.LogWarning("The atlas sprite '" + name + "' has no default frame to measure");
            return Vector2.zero;
        }
        Texture2D image = (Texture2D)loadAsset(idToPath(def.imageIds[0]), typeof(Texture2D));
        if (image != null)
            return new Vector2(image.width * 1f / (2f * first.sizeFactor.x), image.height * 1f / (2f * first.sizeFactor.y));
        if (quadMesh == null || quadMesh.Material == null)
            return Vector2.zero;
        Texture atlas = quadMesh.Material.GetTexture(TextureProperty);
        if (atlas == null)
            return Vector2.zero;
        return new Vector2(first.uvRect.width * atlas.width, first.uvRect.height * atlas.height);
    }

    public override void Copy(SpriteRoot other)
    {
        base.Copy(other);
        AtlasSpriteBase source = other as AtlasSpriteBase;
        if (source == null)
            return;
        if (source.quadMesh != null)
        {
            if (source.clips != null && source.clips.Length > 0)
            {
                clips = new FrameClip[source.clips.Length];
                for (int i = 0; i < clips.Length; i++)
                    clips[i] = source.clips[i].Clone();
            }
        }
        else if (GetClipDefs() != null && source.GetClipDefs() != null)
        {
            BuildClips(source.GetClipDefs());
        }
    }

    public override void Clear()
    {
        base.Clear();
        if (currentClip != null)
        {
            PauseClip();
            currentClip = null;
        }
    }

    // Wake-up: one frame clip per definition, numbered in definition order.
    public override void Awake()
    {
        base.Awake();
        BuildClips(GetClipDefs());
    }

    // Advances as many frames as the time covers, shows the last of them (cross-faded into the
    // next when blending) and carries out the end action when the clip runs out.
    public override bool TickAnimation(float seconds)
    {
        if (currentClip == null)
            return false;
        if (!FrameDue(seconds))
            return true;
        while (framesDue >= 1f)
        {
            if (!currentClip.NextFrame(ref frame))
                return EndOfClip();
            framesDue -= 1f;
            frameTimer -= secondsPerFrame;
        }
        if (blendFrames)
            BlendIntoNextFrame();
        ShowFrame();
        if (!matchScreenPixels && !sizeFromFrame && pivot == PIVOT.FrameDefined)
            Resize(quadWidth, quadHeight);
        return true;
    }

    public override void RemoveFromTicker() { LeaveTicker(); }
    public override void AddToTicker() { JoinTicker(); }

    // Stops and rewinds the clip and shows the static frame; the clip stays current.
    public override void StopClip()
    {
        RemoveFromTicker();
        if (currentClip != null)
            currentClip.Rewind();
        RestoreStaticFrame();
    }

    public override void PlayClipReverse(string name)
    {
        FrameClip clip = NamedClip(name);
        if (clip != null)
            PlayClipReverse(clip);
    }

    public override void PlayClipReverse(int index)
    {
        FrameClip clip = IndexedClip(index);
        if (clip != null)
            PlayClipReverse(clip);
    }

    public override void PlayClip(string name) { PlayClip(name, 0); }
    public override void PlayClip(int index) { PlayClip(index, 0); }

    // New virtual slots, in slot order.
    public virtual void SetTintColor(Color color) { Tint = color; }
    public virtual Color GetTintColor() { return tint; }
    public virtual PIVOT GetPivot() { return pivot; }
    public virtual GameObject GetGameObject() { return gameObject; }
    public virtual void SetAtlasUVs(Rect uvs) { SetUVs(uvs); }

    // For the atlas tool: the source image and frame record of every frame of every definition.
    public virtual void Gather(AssetIdToPath idToPath, LoadAssetAtPath loadAsset, AssetPathToId pathToId)
    {
        var sources = new List<Texture2D>();
        var frames = new List<AtlasFrame>();
        GatherDefinitions(idToPath, loadAsset, pathToId, sources, frames, false);
        packSources = sources.ToArray();
        packFrames = frames.ToArray();
    }

    public virtual void SetPackOption(bool value) { packOption = value; }
    public virtual bool GetPackOption() { return packOption; }

    public virtual Material GetAtlasMaterial(out string error)
    {
        error = "The atlas sprite '" + name + "' has no material to pack into";
        if (batched)
        {
            if (batcher != null)
            {
                Renderer batchRenderer = batcher.renderer;
                return batchRenderer != null ? batchRenderer.sharedMaterial : null;
            }
            error = SpriteTextStart + name + NoBatcherText + NoAtlasMaterialText;
            return null;
        }
        if (quadMesh != null)
            return quadMesh.Material;
        Renderer own = renderer;
        return own != null ? own.sharedMaterial : null;
    }

    public virtual bool HasFreeClipList() { return false; }

    // A copy that also duplicates the source's clip definitions and builds fresh clips from them.
    public virtual void CopyWithClips(SpriteRoot source)
    {
        CopySpriteBase(source);
        AtlasSpriteBase atlas = source as AtlasSpriteBase;
        if (atlas == null)
            return;
        AtlasAnimDef[] theirs = atlas.GetClipDefs() ?? new AtlasAnimDef[0];
        var mine = new AtlasAnimDef[theirs.Length];
        for (int i = 0; i < mine.Length; i++)
        {
            mine[i] = new AtlasAnimDef();
            mine[i].CopyFrom(theirs[i]);
        }
        SetClipDefs(mine);
        BuildClips(mine);
        packOption = atlas.packOption;
    }

    public virtual AtlasAnimDef FirstClipDef()
    {
        AtlasAnimDef[] defs = GetClipDefs();
        return defs == null || defs.Length == 0 ? null : defs[0];
    }

    public virtual AtlasFrame FirstFrame()
    {
        AtlasAnimDef def = FirstClipDef();
        if (def == null || def.frames == null || def.frames.Length == 0)
            return null;
        return def.frames[0];
    }

    public abstract void SetClipDefs(AtlasAnimDef[] defs);
    public abstract AtlasAnimDef[] GetClipDefs();

    public Texture2D[] GetPackSources() { return packSources; }
    public AtlasFrame[] GetPackFrames() { return packFrames; }

    // Playing.
    public void PlayClip(FrameClip clip, int startFrame)
    {
        if (isDeleted || !gameObject.active)
            return;
        if (!hasStarted)
            Start();
        currentClip = clip;
        currentClipIndex = clip.clipIndex;
        clip.Rewind();
        clip.SetFrameIndex(startFrame - 1);
        StartTiming(clip.frameRate);
        BeginPlaying(Animates(clip));
    }

    public void PlayClip(FrameClip clip) { PlayClip(clip, 0); }

    public void PlayClip(int index, int startFrame)
    {
        FrameClip clip = IndexedClip(index);
        if (clip != null)
            PlayClip(clip, startFrame);
    }

    public void PlayClip(string name, int startFrame)
    {
        FrameClip clip = NamedClip(name);
        if (clip != null)
            PlayClip(clip, startFrame);
    }

    public void PlayClipReverse(FrameClip clip)
    {
        if (isDeleted || !gameObject.active)
            return;
        currentClip = clip;
        clip.Rewind();
        clip.PrepareReverse();
        StartTiming(clip.frameRate);
        BeginPlaying(Animates(clip));
    }

    public void PlayClipReverse(FrameClip clip, int startFrame)
    {
        if (isDeleted || !gameObject.active)
            return;
        if (!hasStarted)
            Start();
        currentClip = clip;
        clip.Rewind();
        clip.PrepareReverse();
        clip.SetFrameIndex(startFrame + 1);
        clip.frameRate = Mathf.Max(0.0001f, clip.frameRate);
        StartTiming(clip.frameRate);
        if (clip.FrameCount > 1)
            BeginPlaying(true);
        else
            ShowStill();   // told on the next pass, without pausing
    }

    public void PlayClipReverse(int index, int startFrame)
    {
        FrameClip clip = IndexedClip(index);
        if (clip != null)
            PlayClipReverse(clip, startFrame);
    }

    public void PlayClipReverse(string name, int startFrame)
    {
        FrameClip clip = NamedClip(name);
        if (clip != null)
            PlayClipReverse(clip, startFrame);
    }

    public void SwitchToClip(int index)
    {
        if (inTicker && currentClip != null && clips != null && index >= 0 && index < clips.Length && currentClip == clips[index])
            return;
        PlayClip(index);
    }

    public void SwitchToClip(string name)
    {
        if (inTicker && currentClip != null && currentClip.clipName == name)
            return;
        PlayClip(name);
    }

    public void SwitchToClip(FrameClip clip)
    {
        if (inTicker && currentClip == clip)
            return;
        PlayClip(clip);
    }

    // Shows the given frame of the current clip now; the next step goes on from it.
    public void SetClipFrame(int frameIndex)
    {
        if (currentClip == null)
            return;
        if (!hasStarted)
            Start();
        currentClip.SetFrameIndex(frameIndex - currentClip.Step);
        frameTimer = secondsPerFrame;
        TickAnimation(0f);
    }

    public void ResumeClip()
    {
        if (currentClip != null)
            AddToTicker();
    }

    public FrameClip GetCurrentClip() { return currentClip; }

    public FrameClip GetClip(string name)
    {
        if (clips == null)
            return null;
        for (int i = 0; i < clips.Length; i++)
            if (clips[i].clipName == name)
                return clips[i];
        return null;
    }

    public void Configure(float width, float height) { Configure(width, height, quadMesh != null ? quadMesh.Material : null); }

    public void Configure(float width, float height, Material material)
    {
        quadWidth = width;
        quadHeight = height;
        OwnQuadMesh own = quadMesh as OwnQuadMesh;
        if (!batched && own != null)
            own.Material = material;
        InitQuad();
    }

    // Replaces the clip definitions and rebuilds one frame clip per definition, as wake-up does.
    public void ReplaceClips(AtlasAnimDef[] defs)
    {
        SetClipDefs(defs);
        BuildClips(GetClipDefs());
    }

    // The source, frame record pairs of every definition (legacy definitions get ids from their
    // paths); the concrete atlas sprite skips empty legacy paths.
    protected void GatherDefinitions(AssetIdToPath idToPath, LoadAssetAtPath loadAsset, AssetPathToId pathToId,
                                     List<Texture2D> sources, List<AtlasFrame> frames, bool skipEmptyPaths)
    {
        AtlasAnimDef[] defs = GetClipDefs();
        if (defs == null)
            return;
        foreach (AtlasAnimDef def in defs)
        {
            def.EnsureArrays();
            if (def.imageIds.Length < def.imagePaths.Length)
            {
                def.imageIds = new string[def.imagePaths.Length];
                def.frames = new AtlasFrame[def.imagePaths.Length];
                for (int i = 0; i < def.frames.Length; i++)
                    def.frames[i] = new AtlasFrame();
                for (int i = 0; i < def.imagePaths.Length; i++)
                {
                    if (skipEmptyPaths && def.imagePaths[i] == "")
                        continue;
                    def.imageIds[i] = pathToId(def.imagePaths[i]);
                    sources.Add((Texture2D)loadAsset(def.imagePaths[i], typeof(Texture2D)));
                    frames.Add(def.frames[i]);
                }
                continue;
            }
            for (int i = 0; i < def.imageIds.Length; i++)
            {
                sources.Add((Texture2D)loadAsset(idToPath(def.imageIds[i]), typeof(Texture2D)));
                frames.Add(def.frames[i]);
            }
            def.imagePaths = new string[0];
        }
    }

    void CopySpriteBase(SpriteRoot source) { base.Copy(source); }

    void BuildClips(AtlasAnimDef[] defs)
    {
        if (defs == null)
            defs = new AtlasAnimDef[0];
        clips = new FrameClip[defs.Length];
        for (int i = 0; i < defs.Length; i++)
        {
            clips[i] = new FrameClip();
            clips[i].LoadFromDef(defs[i], i);
        }
    }

    // A clip with frames to step through; an empty one counts as a still, so that its end (told on
    // the next pass) cannot play it again inside its own play call.
    static bool Animates(FrameClip clip)
    {
        return clip.FrameCount > 0 && (clip.FrameCount > 1 || clip.endAction != 0) && clip.frameRate != 0f;
    }

    FrameClip IndexedClip(int index)
    {
        if (clips == null || index < 0 || index >= clips.Length)
        {
            Debug.LogError(NoClipAtIndexText + index + " on '" + name + "': nothing plays");
            return null;
        }
        return clips[index];
    }

    FrameClip NamedClip(string clipName)
    {
        FrameClip clip = GetClip(clipName);
        if (clip == null)
            Debug.LogError(NoClipNamedText + clipName + "\" on '" + name + "': nothing plays");
        return clip;
    }

    // The following frame into the second UV set, without moving the clip.
    void BlendIntoNextFrame()
    {
        int index = currentClip.FrameIndex, step = currentClip.Step;
        currentClip.NextFrame(ref nextFrame);
        WriteSecondUVs(nextFrame.uvRect);
        currentClip.SetFrameIndex(index);
        currentClip.Step = step;
        SetTint(new Color(1f, 1f, 1f, 1f - framesDue));
    }

    bool EndOfClip()
    {
        if (RunEndAction((int)currentClip.endAction) && !inTicker)
            currentClip = null;
        return false;
    }
}
