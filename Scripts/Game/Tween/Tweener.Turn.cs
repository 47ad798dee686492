using System.Collections;
using TalmarEngine;

// The turn family: the rotation toward angles or a transform's, by an offset, by whole turns
// (relative), from angles back to the object's own, and to face a point or a transform (with an
// up axis and an axis lock), each the shorter way round; the turn and face follow operations.
public partial class Tweener
{
    public const string FaceTargetMissingError = "A face tween needs a face target (\"" + KeyFaceTarget + "\")";

    public static void TurnToward(GameObject target, Vector3 rotation, float duration) { Run(target, rotation, duration, TurnTowardOp); }
    public static void TurnToward(GameObject target, Hashtable args) { Run(target, args, TurnTowardOp); }
    public static void TurnOffset(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, TurnOffsetOp); }
    public static void TurnOffset(GameObject target, Hashtable args) { Run(target, args, TurnOffsetOp); }
    public static void TurnRelative(GameObject target, Vector3 amount, float duration) { Run(target, amount, duration, TurnRelativeOp); }
    public static void TurnRelative(GameObject target, Hashtable args) { Run(target, args, TurnRelativeOp); }
    public static void TurnFrom(GameObject target, Vector3 rotation, float duration) { Run(target, rotation, duration, TurnFromOp); }
    public static void TurnFrom(GameObject target, Hashtable args) { Run(target, args, TurnFromOp); }
    public static void FaceFrom(GameObject target, Vector3 point, float duration) { Run(target, point, duration, FaceFromOp); }
    public static void FaceFrom(GameObject target, Hashtable args) { Run(target, args, FaceFromOp); }
    public static void FaceToward(GameObject target, Vector3 point, float duration) { Run(target, point, duration, FaceTowardOp); }
    public static void FaceToward(GameObject target, Hashtable args) { Run(target, args, FaceTowardOp); }
    public static void TurnFollow(GameObject target, Vector3 orientation, float duration) { Run(target, orientation, duration, TurnFollowOp); }
    public static void TurnFollow(GameObject target, Hashtable args) { Run(target, args, TurnFollowOp); }
    public static void FaceFollow(GameObject target, Vector3 point, float duration) { Run(target, point, duration, FaceFollowOp); }
    public static void FaceFollow(GameObject target, Hashtable args) { Run(target, args, FaceFollowOp); }

    // The object takes the start angles at once; the tween turns it back to its own.
    static bool ReadyTurnFrom(GameObject target, Hashtable args, TableOperation op)
    {
        Transform t = target.transform;
        bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
        Vector3 current = local ? t.localEulerAngles : t.eulerAngles;
        Vector3 start = VectorUnder(args, KeyOrientation, current, TransformPart.Angles);
        if (local)
            t.localEulerAngles = start;
        else
            t.eulerAngles = start;
        args[KeyOrientation] = current;
        return true;
    }

    static bool HasFaceTarget(Hashtable args)
    {
        if (args.Contains(KeyFaceTarget))
            return true;
        Debug.LogError(FaceTargetMissingError);
        return false;
    }

    // The object faces the target at once; the tween turns it back to where it looked.
    static bool ReadyFaceFrom(GameObject target, Hashtable args, TableOperation op)
    {
        if (!HasFaceTarget(args))
            return false;
        Transform t = target.transform;
        Vector3 saved = t.eulerAngles;
        // Read before anything turns, so that a wrong type leaves the object as it was.
        bool locked = args.Contains(KeyLockAxis);
        if (locked)
            TextIn(args, KeyLockAxis);
        object face = args[KeyFaceTarget];
        if (face is Transform)
            t.LookAt((Transform)face, UpIn(args));
        else if (face is Vector3)
            t.LookAt((Vector3)face, UpIn(args));
        if (locked)
            t.eulerAngles = LockAxis(args, saved, t.eulerAngles);
        args[KeyOrientation] = saved;
        return true;
    }

    // A transform as the face target also gives its position and angles at launch.
    static bool ReadyFaceToward(GameObject target, Hashtable args, TableOperation op)
    {
        if (!HasFaceTarget(args))
            return false;
        Transform face = args[KeyFaceTarget] as Transform;
        if (face != null)
        {
            args[KeyPlace] = face.position;
            args[KeyOrientation] = face.eulerAngles;
        }
        return true;
    }

    static Vector3 ShorterWay(Vector3 start, Vector3 end)
    {
        return new Vector3(ShorterAngle(start.x, end.x), ShorterAngle(start.y, end.y), ShorterAngle(start.z, end.z));
    }

    static float ShorterAngle(float start, float end)
    {
        float d = end - start;
        return d < -180f ? end + 360f : d > 180f ? end - 360f : end;
    }

    public void CaptureTurnToward()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = useLocal ? transform.localEulerAngles : transform.eulerAngles;
        vec3Targets[1] = ShorterWay(vec3Targets[0], EndFrom(KeyOrientation, vec3Targets[1], TransformPart.Angles));
        RateRule();
    }

    public void CaptureTurnOffset()
    {
        vec3Targets = new Vector3[4];
        vec3Targets[0] = vec3Targets[1] = vec3Targets[3] = transform.eulerAngles;
        if (args.Contains(KeyQuantity))
            vec3Targets[1] += VectorIn(args, KeyQuantity);
        else
            vec3Targets[1] += WithParts(args, Vector3.zero);
        RateRule();
    }

    public void CaptureTurnRelative()
    {
        vec3Targets = new Vector3[4];
        vec3Targets[0] = vec3Targets[1] = vec3Targets[3] = transform.eulerAngles;
        Vector3 turns = args.Contains(KeyQuantity) ? VectorIn(args, KeyQuantity) : WithParts(args, Vector3.zero);
        vec3Targets[1] += Vector3.Scale(turns, new Vector3(360f, 360f, 360f));
        RateRule();
    }

    public void CaptureFace()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = transform.eulerAngles;
        if (args.Contains(KeyFaceTarget))
        {
            Vector3 up = UpIn(args);
            object face = args[KeyFaceTarget];
            Transform other = face as Transform;
            if (other != null)
                transform.LookAt(other, up);
            else if (face is Vector3)
                transform.LookAt((Vector3)face, up);
        }
        else
        {
            Debug.LogError(FaceTargetMissingError);
            Retire();
        }
        vec3Targets[1] = transform.eulerAngles;
        transform.eulerAngles = vec3Targets[0];
        vec3Targets[1] = ShorterWay(vec3Targets[0], LockAxis(args, vec3Targets[0], vec3Targets[1]));
        RateRule();
    }

    void SetRotation(Vector3 angles)
    {
        if (useLocal)
            transform.localRotation = Quaternion.Euler(angles);
        else
            transform.rotation = Quaternion.Euler(angles);
    }

    public void ApplyFace()
    {
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        SetRotation(vec3Targets[2]);
    }

    public void ApplyTurnToward()
    {
        preStep = transform.eulerAngles;
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        SetRotation(vec3Targets[2]);
        if (fraction == 1f)
            SetRotation(vec3Targets[1]);
        HandOffRotation();
    }

    public void ApplyTurnOffset()
    {
        preStep = transform.eulerAngles;
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        transform.Rotate(vec3Targets[2] - vec3Targets[3], (Space)moveSpace);
        vec3Targets[3] = vec3Targets[2];
        HandOffRotation();
    }

    static bool FollowTurn(GameObject target, Hashtable args, TableOperation op)
    {
        Transform t = target.transform;
        Vector3 saved = t.eulerAngles;
        float time = FollowTime(args, false);
        bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
        Vector3 start = local ? t.localEulerAngles : saved;
        // No parts here: without the key the goal is no turn at all.
        Vector3 goal = args.Contains(KeyOrientation) ? VectorUnder(args, KeyOrientation, Vector3.zero, TransformPart.Angles) : Vector3.zero;
        Vector3 result = SmoothAngles(start, goal, time);
        if (local)
            t.localEulerAngles = result;
        else
            t.eulerAngles = result;
        if (target.rigidbody != null)
        {
            Vector3 reached = t.eulerAngles;
            t.eulerAngles = saved;
            target.rigidbody.MoveRotation(Quaternion.Euler(reached));
        }
        return true;
    }

    static bool FollowFace(GameObject target, Hashtable args, TableOperation op)
    {
        Transform t = target.transform;
        float time = FollowTime(args, true);
        Vector3 start = t.eulerAngles;
        if (!HasFaceTarget(args))
            return false;
        Vector3 up = UpIn(args);
        object face = args[KeyFaceTarget];
        if (face is Transform)
            t.LookAt((Transform)face, up);
        else if (face is Vector3)
            t.LookAt((Vector3)face, up);
        Vector3 goal = t.eulerAngles;
        t.eulerAngles = start;
        t.eulerAngles = SmoothAngles(start, goal, time);
        if (args.Contains(KeyLockAxis))
            t.eulerAngles = LockAxis(args, start, t.eulerAngles);
        return true;
    }
}
