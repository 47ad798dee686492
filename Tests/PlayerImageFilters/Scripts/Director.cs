using TalmarEngine;

// Stages image filters that destroy what the render is walking, one case a frame: a camera whose
// filter destroys its game object, its camera component, every game object but this one, or its
// source texture, with one filter and with a copying filter beside it. A survivor camera renders
// after them every frame and counts its renders; the frame after each case says how many cameras are
// left and whether the survivor rendered in the case's frame. Every line starts with "filters".
public class Director : MonoBehaviour
{
    public static int Frame;
    public static GameObject Self;

    struct Case
    {
        public string label;
        public int mode;
        public bool plainBefore;
        public bool plainAfter;
        public Case(string label, int mode, bool plainBefore, bool plainAfter)
        {
            this.label = label;
            this.mode = mode;
            this.plainBefore = plainBefore;
            this.plainAfter = plainAfter;
        }
    }

    static readonly Case[] Cases = {
        new Case("object", Wrecker.DestroyObject, false, false),
        new Case("object then copy", Wrecker.DestroyObject, false, true),
        new Case("camera", Wrecker.DestroyCamera, false, false),
        new Case("copy then camera", Wrecker.DestroyCamera, true, false),
        new Case("source", Wrecker.DestroySource, false, false),
        new Case("source then copy", Wrecker.DestroySource, false, true),
        new Case("everything", Wrecker.DestroyEverything, false, false),
        new Case("everything then copy", Wrecker.DestroyEverything, false, true),
    };

    const int FirstFrame = 3;
    const int FramesPerCase = 3;
    int m_Case = -1;
    int m_RendersBefore;

    static void Say(string line)
    {
        Debug.Log("filters " + line);
    }

    static void MakeSurvivor()
    {
        GameObject eye = new GameObject("Survivor");
        Camera camera = (Camera)eye.AddComponent(typeof(Camera));
        camera.depth = 100;
        camera.clearFlags = 3; // depth only: over what the cases drew
        eye.AddComponent(typeof(RenderCounter));
    }

    static void MakeCase(Case c, int frame)
    {
        GameObject eye = new GameObject("Eye " + c.label);
        eye.transform.position = new Vector3(0, 0, -10);
        eye.AddComponent(typeof(Camera));
        if (c.plainBefore)
            ((PlainFilter)eye.AddComponent(typeof(PlainFilter))).Arm(c.label, frame);
        ((Wrecker)eye.AddComponent(typeof(Wrecker))).Arm(c.label, c.mode, frame);
        if (c.plainAfter)
            ((PlainFilter)eye.AddComponent(typeof(PlainFilter))).Arm(c.label, frame);
    }

    void Start()
    {
        Self = gameObject;
        MakeSurvivor();
    }

    void Update()
    {
        ++Frame;
        int step = Frame - FirstFrame;
        if (step < 0 || step >= Cases.Length * FramesPerCase)
            return;
        int index = step / FramesPerCase;
        int phase = step % FramesPerCase;
        if (phase == 0)
        {
            // Every case starts with one survivor (the cases before may have destroyed it).
            if (FindObjectsOfType(typeof(RenderCounter)).Length == 0)
                MakeSurvivor();
            m_Case = index;
            MakeCase(Cases[index], Frame + 1);
        }
        else if (phase == 1)
            m_RendersBefore = RenderCounter.Renders;
        else
            Say("after " + Cases[m_Case].label + ": cameras " + Camera.allCameras.Length + ", survivor rendered " +
                (RenderCounter.Renders - m_RendersBefore));
    }
}
