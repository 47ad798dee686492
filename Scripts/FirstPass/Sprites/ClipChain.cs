using TalmarEngine;

// An animation of a multi-frame sprite: grid clips played one after another as one clip. The
// chain has its own loops and ping-pong; each member keeps its own while it plays.
[System.Serializable]
public class ClipChain
{
    public string clipName;
    public GridClip[] clips = new GridClip[0];
    public int loopCount;
    public bool pingPong;
    public float frameRate = 15f;
    public CLIP_END endAction;
    [System.NonSerialized] public int clipIndex;
    [System.NonSerialized] public int clipPos;
    [System.NonSerialized] public int step = 1;
    [System.NonSerialized] public int loopsDone;
    [System.NonSerialized] public float totalTime;
    [System.NonSerialized] public bool lastClipAdvanced;
    [System.NonSerialized] public int framePos = -1;

    public ClipChain()
    {
        if (clips == null)
            clips = new GridClip[0];
    }

    public ClipChain(ClipChain other) : this()
    {
        clipName = other.clipName;
        loopCount = other.loopCount;
        pingPong = other.pingPong;
        frameRate = other.frameRate;
        endAction = other.endAction;
        clipPos = other.clipPos;
        step = other.step;
        loopsDone = other.loopsDone;
        totalTime = other.totalTime;
        clips = new GridClip[other.clips.Length];
        for (int i = 0; i < clips.Length; i++)
            clips[i] = (GridClip)other.clips[i].Clone();
        UpdateTotalTime();
    }

    public ClipChain Clone() { return new ClipChain(this); }
    public GridClip CurrentClip() { return clips[clipPos]; }

    public int ClipPos
    {
        get { return clipPos; }
        set { clipPos = value; }
    }

    public int Step
    {
        get { return step; }
        set { step = value; }
    }

    public int FramePos { get { return framePos; } }
    public float TotalTime { get { return totalTime; } }

    public void BuildFromSprite(SpriteRoot sprite)
    {
        for (int i = 0; i < clips.Length; i++)
            clips[i].BuildFromSprite(sprite);
        UpdateTotalTime();
    }

    public bool NextFrame(ref SPRITE_FRAME next)
    {
        int c = clips.Length;
        if (c < 1)
            return false;
        lastClipAdvanced = clips[clipPos].NextFrame(ref next);
        if (lastClipAdvanced)
        {
            framePos += step;
            return true;
        }
        int neighbour = clipPos + step;
        if (neighbour >= 0 && neighbour <= c - 1)
        {
            clipPos = neighbour;
            Enter(clips[clipPos], ref next);
        }
        else if (step > 0 && pingPong)
        {
            // The forward half of a ping-pong cycle ended: turn back through the clips.
            step = -1;
            clipPos = Mathf.Clamp(clipPos - 1, 0, c - 1);
            Enter(clips[clipPos], ref next);
        }
        else
        {
            if (loopsDone + 1 > loopCount && loopCount != -1)
                return false;
            loopsDone++;
            if (pingPong)
            {
                step = -step;
                clipPos = Mathf.Clamp(clipPos + step, 0, c - 1);
                Enter(clips[clipPos], ref next);
            }
            else
            {
                clipPos = 0;
                framePos = -1;
                clips[0].Rewind();
            }
        }
        framePos += step;
        clips[clipPos].NextFrame(ref next);
        return true;
    }

    // Starts a member clip in the chain's direction; entered backward it is put on its last frame
    // so that the chain's following step shows the one before it.
    void Enter(GridClip clip, ref SPRITE_FRAME next)
    {
        clip.Rewind();
        if (step < 0)
        {
            clip.PrepareReverse();
            clip.NextFrame(ref next);
        }
    }

    public SPRITE_FRAME CurrentFrame() { return clips[clipPos < 0 ? 0 : clipPos].CurrentFrame(); }

    public void AppendClip(GridClip clip)
    {
        if (clip != null && clip.GetType() != typeof(GridClip))
            throw new System.ArrayTypeMismatchException();
        var joined = new GridClip[clips.Length + 1];
        System.Array.Copy(clips, joined, clips.Length);
        joined[clips.Length] = clip;
        clips = joined;
        UpdateTotalTime();
    }

    public void AppendFrames(int clipIndexInChain, SPRITE_FRAME[] more)
    {
        if (clipIndexInChain >= clips.Length)
            return;
        clips[clipIndexInChain].AppendFrames(more);
        UpdateTotalTime();
    }

    public void SetFrames(int clipIndexInChain, SPRITE_FRAME[] value)
    {
        if (clipIndexInChain >= clips.Length)
            return;
        clips[clipIndexInChain].SetFrames(value);
        UpdateTotalTime();
    }

    public void Rewind()
    {
        clipPos = 0;
        step = 1;
        loopsDone = 0;
        framePos = -1;
        for (int i = 0; i < clips.Length; i++)
            clips[i].Rewind();
    }

    public void PrepareReverse()
    {
        for (int i = 0; i < clips.Length; i++)
            clips[i].PrepareReverse();
        step = -1;
        framePos = TotalFramesShown() - 1;
        clipPos = clips.Length - 1;
    }

    public int TotalFramesShown()
    {
        int total = 0;
        for (int i = 0; i < clips.Length; i++)
            total += clips[i].TotalFramesShown();
        return total;
    }

    public void UpdateTotalTime()
    {
        if (loopCount < 0)
        {
            totalTime = -1f;
            return;
        }
        float sum = 0f;
        for (int i = 0; i < clips.Length; i++)
            sum += clips[i].GetDuration();
        totalTime = pingPong ? sum * 2f : sum;
        totalTime += loopCount * totalTime;
    }

    // Puts the chain at a fraction 0 … 1 of its whole run.
    public void SetPosition(float position)
    {
        float t = Mathf.Clamp(position, 0f, 1f);
        if (loopCount < 1)
        {
            SetCyclePosition(t);
            return;
        }
        float share = 1f / (loopCount + 1);
        loopsDone = Mathf.FloorToInt(t / share);
        SetCyclePosition((t - loopsDone * share) / share);
    }

    // Puts the chain at a fraction 0 … 1 of one cycle, each clip weighted by the frames it shows.
    public void SetCyclePosition(float position)
    {
        int total = TotalFramesShown();
        if (clips.Length < 1 || total == 0)
            return;
        if (!pingPong || position < 0.5f)
        {
            if (pingPong)
                step = 1;
            float r = pingPong ? position * 2f : position;
            for (int i = 0; i < clips.Length; i++)
            {
                float share = (float)clips[i].TotalFramesShown() / total;
                if (share >= r || i == clips.Length - 1)
                {
                    clipPos = i;
                    clips[i].SetPosition(share > 0f ? r / share : 0f);
                    framePos = (int)(share * total);
                    return;
                }
                r -= share;
            }
        }
        else
        {
            step = -1;
            float r = (position - 0.5f) / 0.5f;
            for (int i = clips.Length - 1; i >= 0; i--)
            {
                float share = (float)clips[i].TotalFramesShown() / total;
                if (share >= r || i == 0)
                {
                    clipPos = i;
                    clips[i].SetPosition(share > 0f ? 1f - r / share : 0f);
                    clips[i].SetStep(-1);
                    framePos = (int)(share * total);
                    return;
                }
                r -= share;
            }
        }
    }
}
