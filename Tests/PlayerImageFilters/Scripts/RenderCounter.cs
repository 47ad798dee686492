using TalmarEngine;

// Counts the renders of its camera.
public class RenderCounter : MonoBehaviour
{
    public static int Renders;

    void OnPostRender()
    {
        ++Renders;
    }
}
