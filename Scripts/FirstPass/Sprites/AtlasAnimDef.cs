using TalmarEngine;

// The serialized definition of one frame clip of an atlas sprite: its name, the frames' source
// images (legacy paths and asset ids), the atlas records and the playback settings.
[System.Serializable]
public class AtlasAnimDef
{
    public string clipName;
    public string[] imagePaths = new string[0];
    public string[] imageIds = new string[0];
    public AtlasFrame[] frames = new AtlasFrame[0];
    public int loopCount;
    public bool pingPong;
    public float frameRate = 15f;
    public int endAction;

    public AtlasAnimDef()
    {
        frameRate = 15f;
        EnsureArrays();
    }

    public AtlasAnimDef(string name)
    {
        frameRate = 15f;
        clipName = name;
        EnsureArrays();
    }

    // Keeps both string arrays non-null and one frame record per image: per id, or per path for a
    // legacy definition with more paths than ids. A frame list of any other length is replaced by
    // default records (the atlas tool packs their rectangles again); one of the right length is kept,
    // so a legacy definition does not lose its packed rectangles on every call.
    public void EnsureArrays()
    {
        if (imagePaths == null)
            imagePaths = new string[0];
        if (imageIds == null)
            imageIds = new string[0];
        int needed = Mathf.Max(imageIds.Length, imagePaths.Length);
        if (frames == null || frames.Length != needed)
        {
            frames = new AtlasFrame[needed];
            for (int i = 0; i < frames.Length; i++)
                frames[i] = new AtlasFrame();
        }
    }

    // A deep copy: the two definitions share no array and no frame record afterwards.
    public void CopyFrom(AtlasAnimDef source)
    {
        clipName = source.clipName;
        loopCount = source.loopCount;
        pingPong = source.pingPong;
        frameRate = source.frameRate;
        endAction = source.endAction;
        imagePaths = CopyStrings(source.imagePaths);
        imageIds = CopyStrings(source.imageIds);
        if (source.frames == null)
        {
            frames = new AtlasFrame[0];
            return;
        }
        frames = new AtlasFrame[source.frames.Length];
        for (int i = 0; i < frames.Length; i++)
            frames[i] = source.frames[i] != null ? new AtlasFrame(source.frames[i]) : new AtlasFrame();
    }

    static string[] CopyStrings(string[] source)
    {
        if (source == null)
            return new string[0];
        var copy = new string[source.Length];
        System.Array.Copy(source, copy, source.Length);
        return copy;
    }
}
