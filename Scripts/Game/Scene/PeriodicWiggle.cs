using TalmarEngine;

// Every interval the object trembles about its forward axis for a short while, then rests again.
public class PeriodicWiggle : MonoBehaviour
{
    public float wiggleInterval = 2.0f;
    public float wiggleDuration = 0.5f;
    public float wiggleClock;
    public float wiggleAmplitude = 2.0f;
    public float wiggleStep = 30.0f;
    public Quaternion restRotation;

    void Start()
    {
        restRotation = transform.rotation;
    }

    void Update()
    {
        float dt = Time.deltaTime;
        wiggleClock += dt;
        if (wiggleClock <= wiggleInterval)
            return;
        wiggleStep = -wiggleStep;
        transform.Rotate(Vector3.forward, wiggleAmplitude * wiggleStep * dt);
        if (wiggleClock > wiggleInterval + wiggleDuration)
        {
            transform.rotation = restRotation;
            wiggleClock = 0f;
        }
    }
}
