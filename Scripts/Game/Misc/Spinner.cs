using TalmarEngine;

// Turns its object about a local axis at a constant rate.
public class Spinner : MonoBehaviour
{
    public Vector3 axis = new Vector3(0f, 1f, 0f);
    public float degreesPerSecond = 25.0f;

    void Update()
    {
        transform.Rotate(axis, degreesPerSecond * Time.deltaTime, Space.Self);
    }
}
