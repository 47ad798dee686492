using TalmarEngine;

// Marks its object for the scenes; it has no behaviour.
public class PlainMarker : MonoBehaviour
{
}
