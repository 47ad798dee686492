using TalmarEngine;

// An image filter that copies its image through and, in the frame it is armed for, says it ran.
public class PlainFilter : MonoBehaviour
{
    string m_Label;
    int m_Frame = -1;

    public void Arm(string label, int frame)
    {
        m_Label = label;
        m_Frame = frame;
    }

    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Graphics.Blit(source, destination);
        if (Director.Frame == m_Frame)
            Debug.Log("filters " + m_Label + ": copy ran");
    }
}
