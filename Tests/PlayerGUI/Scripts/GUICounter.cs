using TalmarEngine;

// Counts its OnGUI calls and reports the count at every Update: between two Updates lie the previous
// frame's repaint and this frame's input events, each preceded by a layout pass.
public class GUICounter : MonoBehaviour
{
    int calls;

    void OnGUI()
    {
        calls++;
    }

    void Update()
    {
        Debug.Log("GUICounter frame " + Time.frameCount + " calls " + calls);
    }
}
