using TalmarEngine;

// A second kind of plain marker for the scenes; it has no behaviour.
public class PlainMarkerB : MonoBehaviour
{
}
