using TalmarEngine;

// An image filter that copies its image through, and in the frame it is armed for destroys, inside
// OnRenderImage, what its mode says.
public class Wrecker : MonoBehaviour
{
    public const int DestroyObject = 0;
    public const int DestroyCamera = 1;
    public const int DestroyEverything = 2;
    public const int DestroySource = 3;

    string m_Label;
    int m_Mode;
    int m_Frame = -1;

    public void Arm(string label, int mode, int frame)
    {
        m_Label = label;
        m_Mode = mode;
        m_Frame = frame;
    }

    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Graphics.Blit(source, destination);
        if (Director.Frame != m_Frame)
            return;
        Debug.Log("filters " + m_Label + ": wrecking");
        if (m_Mode == DestroyObject)
            DestroyImmediate(gameObject);
        else if (m_Mode == DestroyCamera)
            DestroyImmediate(GetComponent(typeof(Camera)));
        else if (m_Mode == DestroySource)
            DestroyImmediate(source);
        else
        {
            foreach (Object found in FindObjectsOfType(typeof(GameObject)))
                if (found != Director.Self)
                    DestroyImmediate(found);
        }
        Debug.Log("filters " + m_Label + ": wrecked");
    }
}
