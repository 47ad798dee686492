using System.Globalization;
using TalmarEngine;

// Rides on the beacon that the sample's animation lifts: after the animation has moved it each frame,
// one line gives the frame's time and the beacon's local position (exact, round-trip digits); the
// clip's three events each log their name and parameter.
public class BeaconProbe : MonoBehaviour
{
    void LateUpdate()
    {
        Vector3 p = transform.localPosition;
        Debug.Log("BeaconProbe time=" + R(Time.time) + " position=(" + R(p.x) + ", " + R(p.y) + ", " + R(p.z) + ")");
    }

    void OnBeaconLit(int level) { Debug.Log("BeaconProbe OnBeaconLit " + level); }
    void OnBeaconGlow(float amount) { Debug.Log("BeaconProbe OnBeaconGlow " + R(amount)); }
    void OnBeaconSignal(string word) { Debug.Log("BeaconProbe OnBeaconSignal " + word); }

    static string R(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }
}
