using TalmarEngine;

// An animation of a multi-frame sprite: grid clips played one after another.
[ContractShell]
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

    public ClipChain() { }
    public ClipChain(ClipChain other) { ContractShellAttribute.NotBuilt("ClipChain.ClipChain"); }
    public ClipChain Clone() { return ContractShellAttribute.NotBuilt<ClipChain>("ClipChain.Clone"); }
    public GridClip CurrentClip() { return ContractShellAttribute.NotBuilt<GridClip>("ClipChain.CurrentClip"); }

    public int ClipPos
    {
        get { return ContractShellAttribute.NotBuilt<int>("ClipChain.ClipPos"); }
        set { ContractShellAttribute.NotBuilt("ClipChain.ClipPos"); }
    }

    public int Step
    {
        get { return ContractShellAttribute.NotBuilt<int>("ClipChain.Step"); }
        set { ContractShellAttribute.NotBuilt("ClipChain.Step"); }
    }

    public int FramePos { get { return ContractShellAttribute.NotBuilt<int>("ClipChain.FramePos"); } }
    public float TotalTime { get { return ContractShellAttribute.NotBuilt<float>("ClipChain.TotalTime"); } }
    public void BuildFromSprite(SpriteRoot sprite) { ContractShellAttribute.NotBuilt("ClipChain.BuildFromSprite"); }
    public bool NextFrame(ref SPRITE_FRAME next) { return ContractShellAttribute.NotBuilt<bool>("ClipChain.NextFrame"); }
    public SPRITE_FRAME CurrentFrame() { return ContractShellAttribute.NotBuilt<SPRITE_FRAME>("ClipChain.CurrentFrame"); }
    public void AppendClip(GridClip clip) { ContractShellAttribute.NotBuilt("ClipChain.AppendClip"); }
    public void AppendFrames(int clipIndexInChain, SPRITE_FRAME[] more) { ContractShellAttribute.NotBuilt("ClipChain.AppendFrames"); }
    public void SetFrames(int clipIndexInChain, SPRITE_FRAME[] value) { ContractShellAttribute.NotBuilt("ClipChain.SetFrames"); }
    public void Rewind() { ContractShellAttribute.NotBuilt("ClipChain.Rewind"); }
    public void PrepareReverse() { ContractShellAttribute.NotBuilt("ClipChain.PrepareReverse"); }
    public int TotalFramesShown() { return ContractShellAttribute.NotBuilt<int>("ClipChain.TotalFramesShown"); }
    public void UpdateTotalTime() { ContractShellAttribute.NotBuilt("ClipChain.UpdateTotalTime"); }
    public void SetPosition(float position) { ContractShellAttribute.NotBuilt("ClipChain.SetPosition"); }
    public void SetCyclePosition(float position) { ContractShellAttribute.NotBuilt("ClipChain.SetCyclePosition"); }
}
