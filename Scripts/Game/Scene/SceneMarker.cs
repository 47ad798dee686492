using TalmarEngine;

// Marks its object for the level data; it has no behaviour.
public class SceneMarker : MonoBehaviour
{
}
