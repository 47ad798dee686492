// Managed wrapper of the screen-space GUI elements (text and texture elements): what a GUI layer's
// hit test answers with.
namespace TalmarEngine
{
    public class GUIElement : Behaviour
    {
    }
}
