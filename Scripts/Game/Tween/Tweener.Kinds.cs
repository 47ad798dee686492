using System.Collections;
using TalmarEngine;

// The kinds: the table from a tween's kind and mode to its capture step (the start and end values,
// taken once when the tween first begins) and its apply step (the property written at every
// step), the kinds registered from outside, and the helpers the families' steps share.
public partial class Tweener
{
    // Capture steps of further kinds (beside the library's own ten), by kind name: a registered step
    // fills the targets and sets applyStep itself. Tests and tools add their kinds here.
    public static readonly System.Collections.Generic.Dictionary<string, System.Action<Tweener>> captureSteps =
        new System.Collections.Generic.Dictionary<string, System.Action<Tweener>>();

    // A row of the kind and mode table: a null mode matches any mode; a row that needs waypoints
    // matches only a table that has them.
    sealed class KindSteps
    {
        public readonly string kind, mode;
        public readonly bool needsWaypoints;
        public readonly System.Action<Tweener> capture;
        public readonly System.Func<Tweener, System.Action> apply;

        public KindSteps(string kind, string mode, System.Action<Tweener> capture, System.Func<Tweener, System.Action> apply, bool needsWaypoints = false)
        {
            this.kind = kind;
            this.mode = mode;
            this.capture = capture;
            this.apply = apply;
            this.needsWaypoints = needsWaypoints;
        }
    }

    // The library's own kinds, the first matching row of a kind winning.
    static readonly KindSteps[] s_KindSteps =
    {
        new KindSteps(KindValueRamp, ModeScalar, t => t.CaptureRampScalar(), t => t.ApplyRampScalar),
        new KindSteps(KindValueRamp, ModeVectorTwo, t => t.CaptureRampVectorTwo(), t => t.ApplyRampVectorTwo),
        new KindSteps(KindValueRamp, ModeVectorThree, t => t.CaptureRampVectorThree(), t => t.ApplyRampVectorThree),
        new KindSteps(KindValueRamp, ModeTint, t => t.CaptureRampTint(), t => t.ApplyRampTint),
        new KindSteps(KindValueRamp, ModeRectangle, t => t.CaptureRampRect(), t => t.ApplyRampRect),
        new KindSteps(KindTint, ModeToward, t => t.CaptureTint(), t => t.ApplyTint),
        new KindSteps(KindSound, ModeToward, t => t.CaptureSound(), t => t.ApplySound),
        new KindSteps(KindTranslate, ModeToward, t => t.CapturePath(), t => t.ApplyPath, true),
        new KindSteps(KindTranslate, ModeToward, t => t.CaptureTranslateToward(), t => t.ApplyTranslateToward),
        new KindSteps(KindTranslate, ModeOffset, t => t.CaptureTranslateOffset(), t => t.ApplyTranslateOffset),
        new KindSteps(KindTranslate, ModeRelative, t => t.CaptureTranslateOffset(), t => t.ApplyTranslateOffset),
        new KindSteps(KindResize, ModeToward, t => t.CaptureResizeToward(), t => t.ApplyResize),
        new KindSteps(KindResize, ModeRelative, t => t.CaptureResizeRelative(), t => t.ApplyResize),
        new KindSteps(KindResize, ModeOffset, t => t.CaptureResizeOffset(), t => t.ApplyResize),
        new KindSteps(KindTurn, ModeToward, t => t.CaptureTurnToward(), t => t.ApplyTurnToward),
        new KindSteps(KindTurn, ModeOffset, t => t.CaptureTurnOffset(), t => t.ApplyTurnOffset),
        new KindSteps(KindTurn, ModeRelative, t => t.CaptureTurnRelative(), t => t.ApplyTurnOffset),
        new KindSteps(KindJitter, ModePlace, t => t.CaptureJitterPlace(), t => t.ApplyJitterPlace),
        new KindSteps(KindJitter, ModeResize, t => t.CaptureJitterResize(), t => t.ApplyJitterResize),
        new KindSteps(KindJitter, ModeOrientation, t => t.CaptureJitterOrientation(), t => t.ApplyJitterOrientation),
        new KindSteps(KindKick, ModePlace, t => t.CaptureKickPlace(), t => t.ApplyKickPlace),
        new KindSteps(KindKick, ModeOrientation, t => t.CaptureKickOrientation(), t => t.ApplyKickOrientation),
        new KindSteps(KindKick, ModeResize, t => t.CaptureKickResize(), t => t.ApplyKickResize),
        new KindSteps(KindFace, ModeToward, t => t.CaptureFace(), t => t.ApplyFace),
        new KindSteps(KindSoundShot, null, t => t.CaptureSoundShot(), t => t.ApplySoundShot),
    };

    // Prepares the start and end values for the tween's kind and mode and binds its apply step.
    // Names match exactly; a mode that matches no row of its kind captures nothing. Kinds registered
    // in captureSteps are looked up when the name is none of the library's own.
    public void CaptureTargets()
    {
        if (kindName == null)
            return;
        bool ownKind = false;
        KindSteps steps = null;
        foreach (KindSteps row in s_KindSteps)
        {
            if (row.kind != kindName)
                continue;
            ownKind = true;
            if ((row.mode == null || row.mode == modeName) && (!row.needsWaypoints || args.Contains(KeyWaypoints)))
            {
                steps = row;
                break;
            }
        }
        if (!ownKind)
        {
            System.Action<Tweener> registered;
            if (captureSteps.TryGetValue(kindName, out registered))
                registered(this);
            return;
        }
        if (steps == null)
            return;
        steps.capture(this);
        if (refused)
            return;
        applyStep = steps.apply(this);
        // The easing kinds need a curve; Impulse (the kicks') has none.
        if (curveFunction == null && kindName != KindKick && kindName != KindJitter && kindName != KindSoundShot)
        {
            Debug.LogWarning("Tween \"" + kindName + "\" on \"" + name + "\": curve " + (TweenCurve)curveType + " has no easing function; Linear is used");
            curveFunction = Linear;
        }
    }

    // A capture step that cannot go on: the tween is retired and its start abandoned.
    void Abandon()
    {
        refused = true;
        Retire();
    }

    // ---- Helpers of the capture and apply steps. ----

    Vector3 EaseVector(Vector3 from, Vector3 to)
    {
        return new Vector3(curveFunction(from.x, to.x, fraction), curveFunction(from.y, to.y, fraction), curveFunction(from.z, to.z, fraction));
    }

    void RateRule()
    {
        if (args.Contains(KeyRate))
            duration = Vector3.Distance(vec3Targets[0], vec3Targets[1]) / FloatIn(args, KeyRate);
    }

    // The end from a main key (a Transform's property or a Vector3; another type, or a Transform
    // destroyed since the launch, leaves the start), or from the parts when the key is absent.
    Vector3 EndFrom(string key, Vector3 start, TransformPart part)
    {
        if (!args.Contains(key))
            return WithParts(args, start);
        object value = args[key];
        Transform other = value as Transform;
        if (other != null)
            return PartOf(other, part);
        if (value is Vector3)
            return (Vector3)value;
        return start;
    }

    void FaceAlongPathRule()
    {
        if (args.Contains(KeyFaceAlongPath) && BoolIn(args, KeyFaceAlongPath))
            args[KeyFaceTarget] = vec3Targets[1];
    }

    // The hand-offs to a rigid body: the transform goes back to where the step found it and the
    // body is asked to move (or turn) to where the step put it.
    void HandOffPosition()
    {
        postStep = transform.position;
        if (!bodyDriven)
            return;
        transform.position = preStep;
        rigidbody.MovePosition(postStep);
    }

    void HandOffRotation()
    {
        postStep = transform.eulerAngles;
        if (!bodyDriven)
            return;
        transform.eulerAngles = preStep;
        rigidbody.MoveRotation(Quaternion.Euler(postStep));
    }

    // A position step while a face target steers the object: the move is made with the heading the
    // object had at capture (vec3Targets[heading]), and the steered heading is put back after it
    // (ReleaseHeading, which also hands the position to a rigid body).
    bool HoldHeading(int heading, out Vector3 facing)
    {
        preStep = transform.position;
        facing = Vector3.zero;
        if (!args.Contains(KeyFaceTarget))
            return false;
        facing = transform.eulerAngles;
        transform.eulerAngles = vec3Targets[heading];
        return true;
    }

    void ReleaseHeading(bool held, Vector3 facing)
    {
        if (held)
            transform.eulerAngles = facing;
        HandOffPosition();
    }
}
