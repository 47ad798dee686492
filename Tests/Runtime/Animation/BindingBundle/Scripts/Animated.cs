using TalmarEngine;

// A behaviour whose fields clips animate: a float and a bool can be bound, an int cannot.
public class Animated : MonoBehaviour
{
    public float speed = 1.0f;
    public bool lit = true;
    public int count = 0;
}
