using TalmarEngine;

// Hides its object's renderer when the level starts (helpers that only the editor should show).
public class HiddenRenderer : MonoBehaviour
{
    void Start()
    {
        if (renderer)
            renderer.enabled = false;
    }
}
