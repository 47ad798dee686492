using System.Collections;
using TalmarEngine;

// The value ramps: a value of the table (a Vector2, Vector3, Rect, float or Color) eased from an
// origin toward a target and handed to the step message each step; nothing on the object moves.
public partial class Tweener
{
    public const string RampKeysMissingError = "A value ramp needs a step message, an origin and a target value";
    public const string RampTypeError = "A value ramp's origin must be a Vector2, Vector3, Rect, float or Color";

    public static void RampValue(GameObject target, Hashtable args) { Run(target, args, RampValueOp); }

    static bool LaunchRamp(GameObject target, Hashtable args, TableOperation op)
    {
        if (!args.Contains(KeyStepCall) || !args.Contains(KeyOrigin) || !args.Contains(KeyToward))
        {
            Debug.LogError(RampKeysMissingError);
            return false;
        }
        object origin = args[KeyOrigin];
        System.Type type = origin != null ? origin.GetType() : null;
        string mode = type == typeof(Vector2) ? ModeVectorTwo : type == typeof(Vector3) ? ModeVectorThree :
                      type == typeof(Rect) ? ModeRectangle : type == typeof(float) ? ModeScalar :
                      type == typeof(Color) ? ModeTint : null;
        if (mode == null)
        {
            Debug.LogError(RampTypeError);
            return false;
        }
        // The end value must have the origin's type: found here rather than when the ramp begins.
        object toward = args[KeyToward];
        if (toward == null || toward.GetType() != type)
        {
            LogWrongType(op.name, target, WrongType(KeyToward, "of the origin's type, " + type.Name));
            return false;
        }
        AddDefaultCurve(args);
        Launch(target, args, KindValueRamp, mode);
        return true;
    }

    public void CaptureRampVectorTwo()
    {
        vec2Targets = new Vector2[3];
        vec2Targets[0] = (Vector2)args[KeyOrigin];
        vec2Targets[1] = (Vector2)args[KeyToward];
        if (args.Contains(KeyRate))
            duration = Mathf.Abs(Vector3.Distance(new Vector3(vec2Targets[0].x, vec2Targets[0].y, 0f),
                                                  new Vector3(vec2Targets[1].x, vec2Targets[1].y, 0f))) / FloatIn(args, KeyRate);
    }

    public void CaptureRampVectorThree()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = (Vector3)args[KeyOrigin];
        vec3Targets[1] = (Vector3)args[KeyToward];
        if (args.Contains(KeyRate))
            duration = Mathf.Abs(Vector3.Distance(vec3Targets[0], vec3Targets[1])) / FloatIn(args, KeyRate);
    }

    public void CaptureRampRect()
    {
        rectTargets = new Rect[3];
        rectTargets[0] = (Rect)args[KeyOrigin];
        rectTargets[1] = (Rect)args[KeyToward];
    }

    public void CaptureRampScalar()
    {
        floatTargets = new float[3];
        floatTargets[0] = (float)args[KeyOrigin];
        floatTargets[1] = (float)args[KeyToward];
        if (args.Contains(KeyRate))
            duration = Mathf.Abs(floatTargets[0] - floatTargets[1]) / FloatIn(args, KeyRate);
    }

    public void CaptureRampTint()
    {
        colorTargets = new Color[1, 3];
        colorTargets[0, 0] = (Color)args[KeyOrigin];
        colorTargets[0, 1] = (Color)args[KeyToward];
    }

    // The ramps leave their value in the table, where the step message takes it as its argument;
    // the last report of a forward pass is exactly the end value.
    public void ApplyRampScalar()
    {
        floatTargets[2] = curveFunction(floatTargets[0], floatTargets[1], fraction);
        args[KeyStepCallPayload] = fraction == 1f ? floatTargets[1] : floatTargets[2];
    }

    public void ApplyRampVectorTwo()
    {
        vec2Targets[2].x = curveFunction(vec2Targets[0].x, vec2Targets[1].x, fraction);
        vec2Targets[2].y = curveFunction(vec2Targets[0].y, vec2Targets[1].y, fraction);
        args[KeyStepCallPayload] = fraction == 1f ? vec2Targets[1] : vec2Targets[2];
    }

    public void ApplyRampVectorThree()
    {
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        args[KeyStepCallPayload] = fraction == 1f ? vec3Targets[1] : vec3Targets[2];
    }

    public void ApplyRampRect()
    {
        Rect from = rectTargets[0], to = rectTargets[1];
        rectTargets[2] = new Rect(curveFunction(from.x, to.x, fraction), curveFunction(from.y, to.y, fraction),
                                  curveFunction(from.width, to.width, fraction), curveFunction(from.height, to.height, fraction));
        args[KeyStepCallPayload] = fraction == 1f ? rectTargets[1] : rectTargets[2];
    }

    public void ApplyRampTint()
    {
        colorTargets[0, 2] = EaseColor(colorTargets[0, 0], colorTargets[0, 1]);
        args[KeyStepCallPayload] = fraction == 1f ? colorTargets[0, 1] : colorTargets[0, 2];
    }
}
