using TalmarEngine;

// A run-time frame clip: its frames, its cursor and its looping rules. The clip knows nothing of
// time beyond its frame rate; the sprite that plays it asks for the next frame when one is due.
[System.Serializable]
public class FrameClip
{
    public SPRITE_FRAME[] frames = new SPRITE_FRAME[0];
    public string clipName;
    [System.NonSerialized] public int frameIndex = -1;
    [System.NonSerialized] public int step = 1;
    [System.NonSerialized] public int loopsDone;
    [System.NonSerialized] public bool reversed;
    [System.NonSerialized] public float passTime;
    public int loopCount;
    public bool pingPong;
    public float frameRate = 15f;
    [System.NonSerialized] public int clipIndex = -1;
    public CLIP_END endAction;

    public FrameClip() { }

    // A copy with its own frame array and the other clip's play position; not numbered in any list.
    public FrameClip(FrameClip other)
    {
        frames = new SPRITE_FRAME[other.frames.Length];
        System.Array.Copy(other.frames, frames, frames.Length);
        clipName = other.clipName;
        loopCount = other.loopCount;
        pingPong = other.pingPong;
        frameRate = other.frameRate;
        endAction = other.endAction;
        frameIndex = other.frameIndex;
        step = other.step;
        loopsDone = other.loopsDone;
        reversed = other.reversed;
        passTime = other.passTime;
        UpdatePassTime();
    }

    public virtual FrameClip Clone() { return new FrameClip(this); }

    public void Rewind()
    {
        frameIndex = -1;
        step = 1;
        loopsDone = 0;
        reversed = false;
    }

    // Backward play: the first NextFrame hands out the last frame.
    public void PrepareReverse()
    {
        step = -1;
        frameIndex = frames.Length;
        loopsDone = 0;
        reversed = true;
    }

    public int Step
    {
        get { return step; }
        set { SetStep(value); }
    }

    public void SetStep(int value)
    {
        if (value < 0)
        {
            step = -1;
            reversed = true;
        }
        else
        {
            step = 1;
        }
    }

    public bool NextFrame(ref SPRITE_FRAME next)
    {
        int n = frames.Length;
        if (n < 1)
            return false;
        int ahead = frameIndex + step;
        if (ahead >= 0 && ahead <= n - 1)
        {
            frameIndex = ahead;
            next = frames[frameIndex];
            return true;
        }
        if (step > 0 && pingPong)
        {
            // The forward half of a ping-pong cycle ended: turn without showing the last frame twice.
            step = -1;
            frameIndex = Mathf.Clamp(frameIndex - 1, 0, n - 1);
            next = frames[frameIndex];
            return true;
        }
        if (loopsDone + 1 > loopCount && loopCount != -1)
            return false;
        loopsDone++;
        if (pingPong)
        {
            step = -step;
            frameIndex = Mathf.Clamp(frameIndex + step, 0, n - 1);
        }
        else
        {
            frameIndex = reversed ? n - 1 : 0;
        }
        next = frames[frameIndex];
        return true;
    }

    // The frame the cursor stands on. Before the first frame that is frame 0; right after
    // PrepareReverse (one past the end) it is the last frame. An empty clip has no frame to show.
    public SPRITE_FRAME CurrentFrame()
    {
        int index = frameIndex;
        if (index > frames.Length - 1)
            index = frames.Length - 1;
        if (index < 0)
            index = 0;
        return frames[index];
    }

    public SPRITE_FRAME GetFrame(int index) { return frames[index]; }
    public int FrameIndex { get { return frameIndex; } }
    public void SetFrameIndex(int index) { frameIndex = Mathf.Clamp(index, -1, frames.Length + 1); }
    public int FrameCount { get { return frames.Length; } }
    public float PassTime { get { return passTime; } }

    public void SetFrames(SPRITE_FRAME[] value)
    {
        frames = value;
        UpdatePassTime();
    }

    public void AppendFrames(SPRITE_FRAME[] more)
    {
        var joined = new SPRITE_FRAME[frames.Length + more.Length];
        System.Array.Copy(frames, joined, frames.Length);
        System.Array.Copy(more, 0, joined, frames.Length, more.Length);
        frames = joined;
        UpdatePassTime();
    }

    const string LoadFailedText = "Could not load the frames of a clip definition: ";

    // Takes a definition's name, settings and frames; a damaged frame list keeps the frames
    // converted before the fault and logs it.
    public void LoadFromDef(AtlasAnimDef def, int index)
    {
        if (def == null || def.frames == null)
            return;
        try
        {
            frames = new SPRITE_FRAME[def.frames.Length];
            clipIndex = index;
            clipName = def.clipName;
            loopCount = def.loopCount;
            pingPong = def.pingPong;
            frameRate = def.frameRate;
            endAction = (CLIP_END)def.endAction;
            for (int i = 0; i < frames.Length; i++)
                frames[i].Copy(def.frames[i]);
        }
        catch (System.Exception e)
        {
            Debug.LogError(LoadFailedText + e.Message);
        }
        UpdatePassTime();
    }

    // Cells of a grid in UV units, row by row from the top-left cell whose lower-left corner is the
    // origin; rows go down the texture. Cells past columns × rows keep all fields zero.
    public SPRITE_FRAME[] BuildGrid(float originX, float originY, float cellWidth, float cellHeight, int columns, int rows, int count)
    {
        frames = new SPRITE_FRAME[count];
        frames[0] = Cell(originX, originY, cellWidth, cellHeight);
        int i = 0;
        for (int row = 0; row < rows; row++)
        {
            for (int col = 0; col < columns && i < count; col++)
            {
                frames[i] = Cell(originX + col * cellWidth, originY - row * cellHeight, cellWidth, cellHeight);
                i++;
            }
        }
        UpdatePassTime();
        return frames;
    }

    // Cells along rows from the origin, wrapping to x = 0 one row lower when a cell would end past
    // the texture's right edge.
    public SPRITE_FRAME[] BuildRows(float originX, float originY, float cellWidth, float cellHeight, int count)
    {
        frames = new SPRITE_FRAME[count];
        frames[0] = Cell(originX, originY, cellWidth, cellHeight);
        float x = originX;
        float y = originY;
        for (int i = 1; i < count; i++)
        {
            x += cellWidth;
            if (x + cellWidth > RightEdgeSlack)
            {
                x = 0f;
                y -= cellHeight;
            }
            frames[i] = Cell(x, y, cellWidth, cellHeight);
        }
        UpdatePassTime();
        return frames;
    }

    public SPRITE_FRAME[] BuildRows(float originX, float originY, float cellWidth, float cellHeight, int ignoredA, int ignoredB, int count)
    {
        return BuildRows(originX, originY, cellWidth, cellHeight, count);
    }

    // A cell may end this far right of the texture (rounding of pixel-derived UVs) before wrapping.
    const float RightEdgeSlack = 1.01f;

    static SPRITE_FRAME Cell(float left, float bottom, float width, float height)
    {
        var frame = new SPRITE_FRAME(0f);
        float right = left + width;
        float top = bottom + height;
        frame.uvRect = new Rect(left, bottom, right - left, top - bottom);
        return frame;
    }

    public void UpdatePassTime() { passTime = (1f / frameRate) * frames.Length; }

    public float GetDuration()
    {
        if (loopCount < 0)
            return -1f;
        float pass = pingPong ? passTime * 2f : passTime;
        return pass + loopCount * pass;
    }

    public int TotalFramesShown()
    {
        if (loopCount == -1)
            return -1;
        int shown = (loopCount + 1) * frames.Length;
        return pingPong ? shown * 2 : shown;
    }

    // Puts the cursor at a fraction 0 … 1 of the whole run (every cycle and both halves of a
    // ping-pong cycle).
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
        float u = (t - loopsDone * share) / share;
        int last = frames.Length - 1;
        if (pingPong)
        {
            if (u < 0.5f)
            {
                frameIndex = (int)(last * (u / 0.5f));
                step = 1;
            }
            else
            {
                frameIndex = last - (int)(last * ((u - 0.5f) / 0.5f));
                step = -1;
            }
        }
        else
        {
            frameIndex = (int)(last * u);
        }
    }

    public void SetCyclePosition(float position) { frameIndex = (int)((frames.Length - 1) * position); }
}
