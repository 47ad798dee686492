using System.Collections;
using TalmarEngine;

// The resize family: the local scale toward a scale or a transform's, by an offset, by factors
// (relative), and from a scale back to the object's own; the resize follow operation.
public partial class Tweener
{
    public static void ResizeToward(GameObject target, Vector3 scale, float duration) { Run(target, scale, duration, ResizeTowardOp); }
    public static void ResizeToward(GameObject target, Hashtable args) { Run(target, args, ResizeTowardOp); }
    public static void ResizeOffset(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, ResizeOffsetOp); }
    public static void ResizeOffset(GameObject target, Hashtable args) { Run(target, args, ResizeOffsetOp); }
    public static void ResizeRelative(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, ResizeRelativeOp); }
    public static void ResizeRelative(GameObject target, Hashtable args) { Run(target, args, ResizeRelativeOp); }
    public static void ResizeFrom(GameObject target, Vector3 scale, float duration) { Run(target, scale, duration, ResizeFromOp); }
    public static void ResizeFrom(GameObject target, Hashtable args) { Run(target, args, ResizeFromOp); }
    public static void ResizeFollow(GameObject target, Vector3 scale, float duration) { Run(target, scale, duration, ResizeFollowOp); }
    public static void ResizeFollow(GameObject target, Hashtable args) { Run(target, args, ResizeFollowOp); }

    // The object takes the start scale at once; the tween goes back to its own.
    static bool ReadyResizeFrom(GameObject target, Hashtable args, TableOperation op)
    {
        Transform t = target.transform;
        Vector3 current = t.localScale;
        t.localScale = VectorUnder(args, KeyResize, current, TransformPart.Scale);
        args[KeyResize] = current;
        return true;
    }

    public void CaptureResizeToward()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = transform.localScale;
        vec3Targets[1] = EndFrom(KeyResize, vec3Targets[1], TransformPart.Scale);
        RateRule();
    }

    public void CaptureResizeRelative()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = transform.localScale;
        if (args.Contains(KeyQuantity))
            vec3Targets[1] = Vector3.Scale(vec3Targets[1], VectorIn(args, KeyQuantity));
        else
            vec3Targets[1] = Vector3.Scale(vec3Targets[1], WithParts(args, Vector3.one));
        RateRule();
    }

    public void CaptureResizeOffset()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = transform.localScale;
        if (args.Contains(KeyQuantity))
            vec3Targets[1] += VectorIn(args, KeyQuantity);
        else
            vec3Targets[1] += WithParts(args, Vector3.zero);
        RateRule();
    }

    public void ApplyResize()
    {
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        transform.localScale = vec3Targets[2];
        if (fraction == 1f)
            transform.localScale = vec3Targets[1];
    }

    static bool FollowResize(GameObject target, Hashtable args, TableOperation op)
    {
        Transform t = target.transform;
        float time = FollowTime(args, false);
        Vector3 start = t.localScale;
        t.localScale = SmoothVector(start, VectorUnder(args, KeyResize, start, TransformPart.Scale), time);
        return true;
    }
}
