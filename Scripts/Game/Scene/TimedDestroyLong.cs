using TalmarEngine;

// Removes its object in the first frame after its lifetime (4 s) has passed.
public class TimedDestroyLong : MonoBehaviour
{
    public float elapsed;
    public float lifetime = 4f;

    void Start() { }

    void Update() { TimedRemoval.Step(this, ref elapsed, lifetime); }
}
