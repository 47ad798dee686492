using TalmarEngine;

// A component with no behaviour, for scene objects that only need to carry a marker.
public class EmptyComponentA : MonoBehaviour
{
}
