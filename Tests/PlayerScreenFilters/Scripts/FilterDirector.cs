using TalmarEngine;

// Switches on the one camera filter that TALMAR_SCREEN_FILTER names (the class name; "BareGlow"
// adds a glow filter without shaders instead), seeds the random numbers so the grain falls the same
// way every run, and moves the yellow block a fixed step a frame so trails have something to show.
// At frame 10 it says whether the filter is still on. Every line starts with "filter scene".
public class FilterDirector : MonoBehaviour
{
    const string Setting = "TALMAR_SCREEN_FILTER";
    const int ReportFrame = 10;

    string m_Name = "";
    Behaviour m_Filter;
    Transform m_Mover;
    int m_Frame;

    void Start()
    {
        Random.seed = 105;
        GameObject mover = GameObject.Find("Mover");
        if (mover != null)
            m_Mover = mover.transform;
        GameObject eye = GameObject.Find("Camera");
        m_Name = TestSettings.Get(Setting, "");
        if (eye == null || m_Name == "")
            return;
        if (m_Name == "BareGlow")
            m_Filter = (Behaviour)eye.AddComponent(typeof(GlowFilter));
        else
            m_Filter = eye.GetComponent(m_Name) as Behaviour;
        if (m_Filter == null)
            Debug.Log("filter scene: no filter " + m_Name);
        else
            m_Filter.enabled = true;
    }

    void Update()
    {
        ++m_Frame;
        if (m_Mover != null)
            m_Mover.position = new Vector3(-7f + m_Frame * 0.6f, -0.4f, -1f);
        if (m_Frame == ReportFrame && m_Filter != null)
            Debug.Log("filter scene: " + m_Name + " on " + m_Filter.enabled);
    }
}
