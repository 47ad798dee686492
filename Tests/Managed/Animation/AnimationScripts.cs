// Behaviours of the animation tests: an event receiver that keeps what its handlers saw.
using System;
using TalmarEngine;

public class AnimationEventReceiver : MonoBehaviour
{
    public static AnimationEvent kept;
    public static string refusal;
    public static float seenFloat;
    public static string seenString;
    public static AnimationState seenState;
    public static int calls;
    public static int plainCalls;

    public static void Clear()
    {
        kept = null;
        refusal = null;
        seenFloat = 0;
        seenString = null;
        seenState = null;
        calls = 0;
        plainCalls = 0;
    }

    public void OnStep(AnimationEvent e)
    {
        calls++;
        kept = e;
        seenFloat = e.floatParameter;
        seenString = e.stringParameter;
        seenState = e.animationState;
        try
        {
            e.floatParameter = 99;
        }
        catch (TalmarException refused)
        {
            refusal = refused.Message;
        }
    }

    public void OnPlain(float value)
    {
        plainCalls++;
        seenFloat = value;
    }
}

// A behaviour with curve fields: one set by the test, one left null, one private and unmarked.
public class CurveFieldHolder : MonoBehaviour
{
    public AnimationCurve ramp;
    public AnimationCurve unset;
    private AnimationCurve hidden;
    public float after = 3;

    public AnimationCurve Hidden()
    {
        return hidden;
    }
}
