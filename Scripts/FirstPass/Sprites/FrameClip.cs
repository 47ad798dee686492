using TalmarEngine;

// A run-time frame clip: its frames, its cursor and its looping rules.
[ContractShell]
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
    public FrameClip(FrameClip other) { ContractShellAttribute.NotBuilt("FrameClip.FrameClip"); }
    public virtual FrameClip Clone() { return ContractShellAttribute.NotBuilt<FrameClip>("FrameClip.Clone"); }
    public void Rewind() { ContractShellAttribute.NotBuilt("FrameClip.Rewind"); }
    public void PrepareReverse() { ContractShellAttribute.NotBuilt("FrameClip.PrepareReverse"); }

    public int Step
    {
        get { return ContractShellAttribute.NotBuilt<int>("FrameClip.Step"); }
        set { ContractShellAttribute.NotBuilt("FrameClip.Step"); }
    }

    public void SetStep(int value) { ContractShellAttribute.NotBuilt("FrameClip.SetStep"); }
    public bool NextFrame(ref SPRITE_FRAME next) { return ContractShellAttribute.NotBuilt<bool>("FrameClip.NextFrame"); }
    public SPRITE_FRAME CurrentFrame() { return ContractShellAttribute.NotBuilt<SPRITE_FRAME>("FrameClip.CurrentFrame"); }
    public SPRITE_FRAME GetFrame(int index) { return ContractShellAttribute.NotBuilt<SPRITE_FRAME>("FrameClip.GetFrame"); }
    public int FrameIndex { get { return ContractShellAttribute.NotBuilt<int>("FrameClip.FrameIndex"); } }
    public void SetFrameIndex(int index) { ContractShellAttribute.NotBuilt("FrameClip.SetFrameIndex"); }
    public int FrameCount { get { return ContractShellAttribute.NotBuilt<int>("FrameClip.FrameCount"); } }
    public float PassTime { get { return ContractShellAttribute.NotBuilt<float>("FrameClip.PassTime"); } }
    public void SetFrames(SPRITE_FRAME[] value) { ContractShellAttribute.NotBuilt("FrameClip.SetFrames"); }
    public void AppendFrames(SPRITE_FRAME[] more) { ContractShellAttribute.NotBuilt("FrameClip.AppendFrames"); }
    public void LoadFromDef(AtlasAnimDef def, int index) { ContractShellAttribute.NotBuilt("FrameClip.LoadFromDef"); }
    public SPRITE_FRAME[] BuildGrid(float originX, float originY, float cellWidth, float cellHeight, int columns, int rows, int count) { return ContractShellAttribute.NotBuilt<SPRITE_FRAME[]>("FrameClip.BuildGrid"); }
    public SPRITE_FRAME[] BuildRows(float originX, float originY, float cellWidth, float cellHeight, int count) { return ContractShellAttribute.NotBuilt<SPRITE_FRAME[]>("FrameClip.BuildRows"); }
    public SPRITE_FRAME[] BuildRows(float originX, float originY, float cellWidth, float cellHeight, int ignoredA, int ignoredB, int count) { return ContractShellAttribute.NotBuilt<SPRITE_FRAME[]>("FrameClip.BuildRows"); }
    public void UpdatePassTime() { ContractShellAttribute.NotBuilt("FrameClip.UpdatePassTime"); }
    public float GetDuration() { return ContractShellAttribute.NotBuilt<float>("FrameClip.GetDuration"); }
    public int TotalFramesShown() { return ContractShellAttribute.NotBuilt<int>("FrameClip.TotalFramesShown"); }
    public void SetPosition(float position) { ContractShellAttribute.NotBuilt("FrameClip.SetPosition"); }
    public void SetCyclePosition(float position) { ContractShellAttribute.NotBuilt("FrameClip.SetCyclePosition"); }
}
