using System;
using TalmarEngine;

// A sample that spins its object about its own forward axis.
public class SpinningObject : MonoBehaviour
{
    public Transform cachedTransform;
    public float degreesPerSecond = 15f;
    public bool spinning = true;

    public void Start()
    {
        cachedTransform = (Transform)GetComponent(typeof(Transform));
    }

    public void Update()
    {
        if (spinning && cachedTransform != null)
            cachedTransform.Rotate(Vector3.forward, Time.deltaTime * degreesPerSecond);
    }

    public void ToggleSpinning()
    {
        Debug.Log("Spinning object toggled");
        spinning = !spinning;
    }
}
