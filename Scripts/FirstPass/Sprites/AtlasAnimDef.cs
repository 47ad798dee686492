using TalmarEngine;

// The serialized definition of one frame clip of an atlas sprite.
[ContractShell]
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

    public AtlasAnimDef() { }
    public AtlasAnimDef(string name) { clipName = name; }
    public void EnsureArrays() { ContractShellAttribute.NotBuilt("AtlasAnimDef.EnsureArrays"); }
    public void CopyFrom(AtlasAnimDef source) { ContractShellAttribute.NotBuilt("AtlasAnimDef.CopyFrom"); }
}
