using TalmarEngine;

// A second script beside Animated on one object: keys naming it bind to its own fields.
public class Follower : MonoBehaviour
{
    public float lag = 0.0f;
}
