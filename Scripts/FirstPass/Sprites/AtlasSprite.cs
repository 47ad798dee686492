using System.Collections.Generic;
using TalmarEngine;

// The atlas sprite with its own clip definitions and a static frame from the same atlas, shown
// while no clip plays; it plays its default clip at start when asked.
public class AtlasSprite : AtlasSpriteBase
{
    public string staticPath = "";
    public string staticId = "";
    public AtlasFrame staticRecord = new AtlasFrame();
    public AtlasAnimDef[] clipDefs;
    [System.NonSerialized] public SPRITE_FRAME staticFrame;

    // The static image's size through the atlas tool's functions; (0, 0) without one.
    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset)
    {
        if (staticId == "")
            return Vector2.zero;
        Texture2D image = (Texture2D)loadAsset(idToPath(staticId), typeof(Texture2D));
        if (image == null)
            return Vector2.zero;
        return new Vector2(image.width * 1f / (staticRecord.sizeFactor.x * 2f), image.height * 1f / (staticRecord.sizeFactor.y * 2f));
    }

    public override void ResetAppliedUVs()
    {
        frame = staticFrame;
        appliedUVs = frame.uvRect;
    }

    public override void Copy(SpriteRoot other)
    {
        base.Copy(other);
        AtlasSprite source = other as AtlasSprite;
        if (source == null)
            return;
        staticFrame = source.hasStarted ? source.staticFrame : new SPRITE_FRAME(source.staticRecord);
        if (currentClip != null)
        {
            if (currentClip.clipIndex == -1)
                PlayClip(currentClip);
            else
                PlayClipByIndex(currentClip.clipIndex);
        }
        else
        {
            frame = staticFrame;
            appliedUVs = frame.uvRect;
            if (matchScreenPixels || sizeFromFrame)
                ApplySizing();
            else
                Resize(source.quadWidth, source.quadHeight);
        }
        ReapplyInset();
    }

    public override void Start()
    {
        if (hasStarted)
            return;
        base.Start();
        if (playOnStart && clips != null && defaultClipIndex < clips.Length && Application.isPlaying)
            PlayClip(defaultClipIndex);
    }

    public override void Awake()
    {
        if (clipDefs == null)
            clipDefs = new AtlasAnimDef[0];
        staticFrame = new SPRITE_FRAME(staticRecord);
        base.Awake();
        InitQuad();
    }

    // The clips' sources, then the static frame's, always last.
    public override void Gather(AssetIdToPath idToPath, LoadAssetAtPath loadAsset, AssetPathToId pathToId)
    {
        var sources = new List<Texture2D>();
        var frames = new List<AtlasFrame>();
        GatherDefinitions(idToPath, loadAsset, pathToId, sources, frames, true);
        if (staticId == null || staticId.Length < 2)
            staticId = pathToId(staticPath);
        else
            staticPath = idToPath(staticId);
        sources.Add((Texture2D)loadAsset(staticPath, typeof(Texture2D)));
        frames.Add(staticRecord);
        packSources = sources.ToArray();
        packFrames = frames.ToArray();
    }

    public override AtlasFrame FirstFrame() { return staticRecord; }

    public override AtlasAnimDef[] GetClipDefs()
    {
        if (clipDefs == null)
            clipDefs = new AtlasAnimDef[0];
        return clipDefs;
    }

    public override void SetClipDefs(AtlasAnimDef[] defs) { clipDefs = defs; }
    public override bool HasFreeClipList() { return true; }

    public override AtlasAnimDef FirstClipDef()
    {
        if (clipDefs == null || clipDefs.Length == 0 || defaultClipIndex >= clipDefs.Length)
            return null;
        return clipDefs[defaultClipIndex];
    }

    public void AddClip(FrameClip clip)
    {
        int count = clips != null ? clips.Length : 0;
        var longer = new FrameClip[count + 1];
        if (count > 0)
            System.Array.Copy(clips, longer, count);
        longer[count] = clip;
        clips = longer;
    }

    public static AtlasSprite Create(string name, Vector3 position) { return NewSpriteObject<AtlasSprite>(name, position); }

    public static AtlasSprite Create(string name, Vector3 position, Quaternion rotation)
    {
        return NewSpriteObject<AtlasSprite>(name, position, rotation);
    }
}
