using System.Collections;
using TalmarEngine;

// The shake family: jitters (a random offset that shrinks over the tween) and kicks (an impulse
// that dies away) of the position, the scale or the rotation, around where the object was.
public partial class Tweener
{
    public static void JitterPlace(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, JitterPlaceOp); }
    public static void JitterPlace(GameObject target, Hashtable args) { Run(target, args, JitterPlaceOp); }
    public static void JitterResize(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, JitterResizeOp); }
    public static void JitterResize(GameObject target, Hashtable args) { Run(target, args, JitterResizeOp); }
    public static void JitterOrientation(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, JitterOrientationOp); }
    public static void JitterOrientation(GameObject target, Hashtable args) { Run(target, args, JitterOrientationOp); }
    public static void KickPlace(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, KickPlaceOp); }
    public static void KickPlace(GameObject target, Hashtable args) { Run(target, args, KickPlaceOp); }
    public static void KickOrientation(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, KickOrientationOp); }
    public static void KickOrientation(GameObject target, Hashtable args) { Run(target, args, KickOrientationOp); }
    public static void KickResize(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, KickResizeOp); }
    public static void KickResize(GameObject target, Hashtable args) { Run(target, args, KickResizeOp); }

    Vector3 Amplitude()
    {
        return args.Contains(KeyQuantity) ? VectorIn(args, KeyQuantity) : WithParts(args, Vector3.zero);
    }

    public void CaptureJitterPlace()
    {
        vec3Targets = new Vector3[4];
        vec3Targets[0] = transform.position;
        vec3Targets[3] = transform.eulerAngles;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureJitterResize()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = transform.localScale;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureJitterOrientation()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = transform.eulerAngles;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureKickPlace()
    {
        vec3Targets = new Vector3[5];
        vec3Targets[4] = transform.eulerAngles;
        vec3Targets[0] = transform.position;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureKickOrientation()
    {
        vec3Targets = new Vector3[4];
        vec3Targets[0] = transform.eulerAngles;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureKickResize()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = transform.localScale;
        vec3Targets[1] = Amplitude();
    }

    Vector3 JitterOffset()
    {
        float d = 1f - fraction;
        Vector3 amplitude = vec3Targets[1];
        float x = Random.Range(-amplitude.x * d, amplitude.x * d);
        float y = Random.Range(-amplitude.y * d, amplitude.y * d);
        float z = Random.Range(-amplitude.z * d, amplitude.z * d);
        return new Vector3(x, y, z);
    }

    public void ApplyJitterPlace()
    {
        Vector3 facing;
        bool held = HoldHeading(3, out facing);
        transform.position = vec3Targets[0];
        vec3Targets[2] = JitterOffset();
        transform.Translate(vec3Targets[2], (Space)moveSpace);
        ReleaseHeading(held, facing);
    }

    public void ApplyJitterResize()
    {
        transform.localScale = vec3Targets[0];
        vec3Targets[2] = JitterOffset();
        transform.localScale += vec3Targets[2];
    }

    public void ApplyJitterOrientation()
    {
        preStep = transform.eulerAngles;
        transform.eulerAngles = vec3Targets[0];
        vec3Targets[2] = JitterOffset();
        transform.Rotate(vec3Targets[2], (Space)moveSpace);
        HandOffRotation();
    }

    void SignedImpulse()
    {
        Vector3 amplitude = vec3Targets[1];
        if (amplitude.x > 0f) vec3Targets[2].x = ImpulseWave(amplitude.x, fraction);
        else if (amplitude.x < 0f) vec3Targets[2].x = -ImpulseWave(Mathf.Abs(amplitude.x), fraction);
        if (amplitude.y > 0f) vec3Targets[2].y = ImpulseWave(amplitude.y, fraction);
        else if (amplitude.y < 0f) vec3Targets[2].y = -ImpulseWave(Mathf.Abs(amplitude.y), fraction);
        if (amplitude.z > 0f) vec3Targets[2].z = ImpulseWave(amplitude.z, fraction);
        else if (amplitude.z < 0f) vec3Targets[2].z = -ImpulseWave(Mathf.Abs(amplitude.z), fraction);
    }

    public void ApplyKickPlace()
    {
        Vector3 facing;
        bool held = HoldHeading(4, out facing);
        SignedImpulse();
        transform.Translate(vec3Targets[2] - vec3Targets[3], (Space)moveSpace);
        vec3Targets[3] = vec3Targets[2];
        ReleaseHeading(held, facing);
    }

    public void ApplyKickOrientation()
    {
        preStep = transform.eulerAngles;
        SignedImpulse();
        transform.Rotate(vec3Targets[2] - vec3Targets[3], (Space)moveSpace);
        vec3Targets[3] = vec3Targets[2];
        HandOffRotation();
    }

    public void ApplyKickResize()
    {
        SignedImpulse();
        transform.localScale = vec3Targets[0] + vec3Targets[2];
    }
}
