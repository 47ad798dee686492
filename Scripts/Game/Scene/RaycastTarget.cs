using TalmarEngine;

// A value holder on a ray target: its current value starts as the initial one.
public class RaycastTarget : MonoBehaviour
{
    public float initialValue = 0.5f;
    public float reservedA;
    public float reservedB;
    public float currentValue;
    public bool targetEnabled = true;

    void Start()
    {
        CopyInitialValue();
    }

    public void CopyInitialValue()
    {
        currentValue = initialValue;
    }

    public bool IsTargetEnabled() { return targetEnabled; }
}
