using System.Collections;
using TalmarEngine;

// The translate family: moves toward a position or a transform, by an offset or a relative amount
// (in the tween's coordinate space), from a position back to where the object is, and along a path
// of waypoints; the translate follow operation.
public partial class Tweener
{
    public const string WaypointsTooShortError = "A path tween needs at least two waypoints";

    public static void TranslateToward(GameObject target, Vector3 position, float duration) { Run(target, position, duration, TranslateTowardOp); }
    public static void TranslateToward(GameObject target, Hashtable args) { Run(target, args, TranslateTowardOp); }
    public static void TranslateOffset(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, TranslateOffsetOp); }
    public static void TranslateOffset(GameObject target, Hashtable args) { Run(target, args, TranslateOffsetOp); }
    public static void TranslateRelative(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, TranslateRelativeOp); }
    public static void TranslateRelative(GameObject target, Hashtable args) { Run(target, args, TranslateRelativeOp); }
    public static void TranslateFrom(GameObject target, Vector3 position, float duration) { Run(target, position, duration, TranslateFromOp); }
    public static void TranslateFrom(GameObject target, Hashtable args) { Run(target, args, TranslateFromOp); }
    public static void TranslateFollow(GameObject target, Vector3 position, float duration) { Run(target, position, duration, TranslateFollowOp); }
    public static void TranslateFollow(GameObject target, Hashtable args) { Run(target, args, TranslateFollowOp); }

    // The object is put at the start (a path's first point) and the tween goes back to where it was.
    static bool ReadyTranslateFrom(GameObject target, Hashtable args, TableOperation op)
    {
        Transform t = target.transform;
        bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
        if (args.Contains(KeyWaypoints))
        {
            Vector3[] points = WaypointsIn(args);
            if (points.Length == 0)
            {
                Debug.LogError(WaypointsTooShortError);
                return false;
            }
            Vector3 here = local ? t.localPosition : t.position;
            if (points[points.Length - 1] != t.position)
            {
                Vector3[] longer = new Vector3[points.Length + 1];
                System.Array.Copy(points, longer, points.Length);
                longer[points.Length] = here;
                points = longer;
            }
            SetPosition(t, local, points[0]);
            args[KeyWaypoints] = points;
        }
        else
        {
            Vector3 current = local ? t.localPosition : t.position;
            SetPosition(t, local, VectorUnder(args, KeyPlace, current, TransformPart.Position));
            args[KeyPlace] = current;
        }
        return true;
    }

    static void SetPosition(Transform t, bool local, Vector3 position)
    {
        if (local)
            t.localPosition = position;
        else
            t.position = position;
    }

    // A copy of the table's points: a Vector3 array, or the world positions of a Transform array.
    static Vector3[] WaypointsIn(Hashtable args)
    {
        object value = args[KeyWaypoints];
        Vector3[] points = value as Vector3[];
        if (points != null)
            return (Vector3[])points.Clone();
        Transform[] marks = value as Transform[];
        if (marks == null)
            throw WrongType(KeyWaypoints, "a Vector3 or Transform array");
        points = new Vector3[marks.Length];
        for (int i = 0; i < marks.Length; i++)
            points[i] = marks[i].position;
        return points;
    }

    public void CaptureTranslateToward()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = useLocal ? transform.localPosition : transform.position;
        vec3Targets[1] = EndFrom(KeyPlace, vec3Targets[1], TransformPart.Position);
        FaceAlongPathRule();
        RateRule();
    }

    public void CaptureTranslateOffset()
    {
        vec3Targets = new Vector3[5];
        vec3Targets[0] = vec3Targets[1] = vec3Targets[3] = transform.position;
        vec3Targets[4] = transform.eulerAngles;
        if (args.Contains(KeyQuantity))
            vec3Targets[1] = vec3Targets[0] + VectorIn(args, KeyQuantity);
        else
            vec3Targets[1] = WithParts(args, Vector3.zero) + vec3Targets[0];
        FaceAlongPathRule();
        RateRule();
    }

    public void CapturePath()
    {
        Vector3[] points = WaypointsIn(args);
        if (points.Length < 2)
        {
            Debug.LogError(WaypointsTooShortError);
            Abandon();
            return;
        }
        Vector3 here = transform.position;
        bool approach = here != points[0] && FlagIn(args, KeyApproachPath, true);
        int first = approach ? 2 : 1;
        vec3Targets = new Vector3[points.Length + first + 1];
        if (approach)
            vec3Targets[1] = here;
        System.Array.Copy(points, 0, vec3Targets, first, points.Length);
        int n = vec3Targets.Length;
        vec3Targets[0] = vec3Targets[1] + (vec3Targets[1] - vec3Targets[2]);
        vec3Targets[n - 1] = vec3Targets[n - 2] + (vec3Targets[n - 2] - vec3Targets[n - 3]);
        if (vec3Targets[1] == vec3Targets[n - 2])
        {
            vec3Targets[0] = vec3Targets[n - 3];
            vec3Targets[n - 1] = vec3Targets[2];
        }
        pathSpline = new TweenSpline(vec3Targets);
        if (args.Contains(KeyRate))
            duration = MeasurePath(vec3Targets) / FloatIn(args, KeyRate);
    }

    public void ApplyTranslateToward()
    {
        preStep = transform.position;
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        SetPosition(transform, useLocal, vec3Targets[2]);
        if (fraction == 1f)
            SetPosition(transform, useLocal, vec3Targets[1]);
        HandOffPosition();
    }

    public void ApplyPath()
    {
        preStep = transform.position;
        float t = curveFunction(0f, 1f, fraction);
        SetPosition(transform, useLocal, pathSpline.PointAt(Mathf.Clamp(t, 0f, 1f)));
        if (args.Contains(KeyFaceAlongPath) && BoolIn(args, KeyFaceAlongPath))
        {
            float ahead = args.Contains(KeyAheadFraction) ? FloatIn(args, KeyAheadFraction) : TweenDefaults.aheadFraction;
            float t2 = curveFunction(0f, 1f, Mathf.Min(1f, fraction + ahead));
            args[KeyFaceTarget] = pathSpline.PointAt(Mathf.Clamp(t2, 0f, 1f));
        }
        HandOffPosition();
    }

    public void ApplyTranslateOffset()
    {
        Vector3 facing;
        bool held = HoldHeading(4, out facing);
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        transform.Translate(vec3Targets[2] - vec3Targets[3], (Space)moveSpace);
        vec3Targets[3] = vec3Targets[2];
        ReleaseHeading(held, facing);
    }

    static bool FollowTranslate(GameObject target, Hashtable args, TableOperation op)
    {
        Transform t = target.transform;
        Vector3 saved = t.position;
        float time = FollowTime(args, false);
        bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
        Vector3 start = local ? t.localPosition : saved;
        Vector3 result = SmoothVector(start, VectorUnder(args, KeyPlace, start, TransformPart.Position), time);
        if (FlagIn(args, KeyFaceAlongPath, false))
            args[KeyFaceTarget] = result;
        if (args.Contains(KeyFaceTarget))
            FaceFollow(target, args);
        SetPosition(t, local, result);
        if (target.rigidbody != null)
        {
            Vector3 reached = t.position;
            t.position = saved;
            target.rigidbody.MovePosition(reached);
        }
        return true;
    }
}
