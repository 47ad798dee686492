using TalmarEngine;

// A depth the main menu adds to the shown depth of the object that carries it.
public class PanelDepthOffset : MonoBehaviour
{
    public float depthOffset = -0.1f;
}
