using TalmarEngine;

// Removes its object in the first frame after its lifetime (3 s) has passed.
public class TimedDestroyShort : MonoBehaviour
{
    public float elapsed;
    public float lifetime = 3f;

    void Start() { }

    void Update() { TimedRemoval.Step(this, ref elapsed, lifetime); }
}
