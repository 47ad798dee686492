using TalmarEngine;

// Pulses its object's uniform scale between two bounds while switched on.
public class ScalePulse : MonoBehaviour
{
    public float minScale = 1.0f;
    public float maxScale = 2.0f;
    public float pulseSpeed = 1.0f;
    public float currentScale;
    public bool growing = true;
    public bool resetToZero;
    public bool pulsing;
    public bool startAtMin;
    public bool resetToMin;
    public float pulseDuration;
    public float pulseTime;

    public void SetPulsing(bool on, bool reset)
    {
        pulsing = on;
        if (reset)
            ResetPulse();
    }

    public void ResetPulse()
    {
        if (resetToZero)
            SetScale(0f);
        if (resetToMin)
            SetScale(minScale);
    }

    void SetScale(float scale)
    {
        currentScale = scale;
        growing = true;
        transform.localScale = new Vector3(scale, scale, scale);
        pulseTime = 0f;
    }

    void Start()
    {
        if (!startAtMin)
            return;
        currentScale = minScale;
        transform.localScale = new Vector3(minScale, minScale, minScale);
    }

    // Pulses only while drawn: a hidden label keeps its scale.
    void Update()
    {
        if (!pulsing || !renderer || !renderer.enabled)
            return;
        float dt = Time.deltaTime;
        if (pulseDuration > 0f)
        {
            pulseTime += dt;
            if (pulseTime > pulseDuration)
            {
                pulseTime = 0f;
                pulsing = false;
            }
        }
        if (growing)
        {
            currentScale += pulseSpeed * dt;
            if (currentScale > maxScale)
            {
                currentScale = maxScale;
                growing = false;
            }
        }
        else
        {
            currentScale -= pulseSpeed * dt;
            if (currentScale < minScale)
            {
                currentScale = minScale;
                growing = true;
            }
        }
        transform.localScale = new Vector3(currentScale, currentScale, currentScale);
    }
}
