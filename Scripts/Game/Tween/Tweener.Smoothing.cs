using System.Collections;
using TalmarEngine;

// Smoothing: the public smoothing helpers, and the one smoothing step the follow operations take
// per call.
public partial class Tweener
{
    public static float SmoothFloat(float current, float target, float speed) { return current + (target - current) * speed * Time.deltaTime; }
    public static Vector2 SmoothVector2(Vector2 current, Vector2 target, float speed) { return current + (target - current) * (speed * Time.deltaTime); }
    public static Vector3 SmoothVector3(Vector3 current, Vector3 target, float speed) { return current + (target - current) * (speed * Time.deltaTime); }
    public static Rect SmoothRect(Rect current, Rect target, float speed)
    {
        return new Rect(SmoothFloat(current.x, target.x, speed), SmoothFloat(current.y, target.y, speed),
                        SmoothFloat(current.width, target.width, speed), SmoothFloat(current.height, target.height, speed));
    }

    // The smoothing time of a call: duration × updateFactor, else updateDuration; facing turns
    // prefer faceDuration and take 0.15 of a plain duration.
    static float FollowTime(Hashtable args, bool facing)
    {
        if (facing && args.Contains(KeyFaceDuration))
            return FloatIn(args, KeyFaceDuration) * TweenDefaults.updateFactor;
        if (args.Contains(KeyDuration))
            return FloatIn(args, KeyDuration) * (facing ? 0.15f : 1f) * TweenDefaults.updateFactor;
        return TweenDefaults.updateDuration;
    }

    static float Smooth(float start, float target, float time)
    {
        float velocity = 0f;
        return Mathf.SmoothDamp(start, target, ref velocity, time, float.PositiveInfinity, Time.deltaTime);
    }

    static float SmoothAngle(float start, float target, float time)
    {
        float velocity = 0f;
        return Mathf.SmoothDampAngle(start, target, ref velocity, time, float.PositiveInfinity, Time.deltaTime);
    }

    static Vector3 SmoothVector(Vector3 start, Vector3 target, float time)
    {
        return new Vector3(Smooth(start.x, target.x, time), Smooth(start.y, target.y, time), Smooth(start.z, target.z, time));
    }

    static Vector3 SmoothAngles(Vector3 start, Vector3 target, float time)
    {
        return new Vector3(SmoothAngle(start.x, target.x, time), SmoothAngle(start.y, target.y, time), SmoothAngle(start.z, target.z, time));
    }
}
