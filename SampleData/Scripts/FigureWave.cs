using TalmarEngine;

// Swings the sample figure's chest bone about z: a fixed swing of `amplitude` degrees at `speed`
// radians a frame, so each frame of a run has its own pose.
public class FigureWave : MonoBehaviour
{
    public float amplitude = 45f;
    public float speed = 0.1f;
    int frames;

    void Update()
    {
        frames++;
        transform.localRotation = Quaternion.Euler(0f, 0f, amplitude * Mathf.Sin(frames * speed));
    }
}
