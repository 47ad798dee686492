using System.Collections;
using TalmarEngine;

public enum Gait { Walk = 0, Trot = 1, Gallop = 2 }

// Clip event handlers of every parameter kind; each logs what it received.
public class EventReceiver : MonoBehaviour
{
    public string label = "first";

    void Step() { Debug.Log(label + " Step"); }
    void Count(int n) { Debug.Log(label + " Count " + n); }
    void Lean(float f) { Debug.Log(label + " Lean " + f.ToString("R")); }
    void Say(string s) { Debug.Log(label + " Say " + s); }
    void Pace(Gait g) { Debug.Log(label + " Pace " + g); }
    void Touch(Transform t) { Debug.Log(label + " Touch " + ((object)t == null ? "null" : t.GetType().Name)); }
    void Pair(int a, int b) { Debug.Log(label + " Pair"); }
    void Throw() { throw new System.InvalidOperationException("thrown by the handler"); }
    IEnumerator Later()
    {
        Debug.Log(label + " Later begins");
        yield return null;
        Debug.Log(label + " Later resumes");
    }
}
