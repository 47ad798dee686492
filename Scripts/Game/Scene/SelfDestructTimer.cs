using TalmarEngine;

// Removes its object a short time after it starts.
public class SelfDestructTimer : MonoBehaviour
{
    public float timer;
    public float lifetime = 0.1f;

    void Update() { TimedRemoval.Step(this, ref timer, lifetime); }
}
