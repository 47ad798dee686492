using TalmarEngine;

// The receiver a marker's targets carry; the notice itself asks nothing of them.
public class MarkerHook : MonoBehaviour
{
    public void OnMarker(bool flag) { }
}
