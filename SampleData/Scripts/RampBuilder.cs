using System.Globalization;
using TalmarEngine;

// Builds an animation at run time: a clip whose curve moves the object's local x from 0 to 5 over
// its first second, with an event half way, played on an animation component the script adds.
// After the animation pass of each frame it logs the state's time and the position; the event's
// handler logs the event it was lent and the change it was refused. The easing curve comes from
// the level's description; it and the built curve are logged once at the start.
public class RampBuilder : MonoBehaviour
{
    public AnimationCurve easing;
    AnimationState state;

    void Start()
    {
        AnimationCurve ramp = AnimationCurve.LineBetween(0, 0, 1, 5);
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", ramp);
        AnimationEvent half = new AnimationEvent();
        half.time = 0.5f;
        half.functionName = "OnRampHalf";
        half.floatParameter = 2.5f;
        clip.AddEvent(half);

        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(clip, "Ramp");
        animation.Play("Ramp");
        state = animation["Ramp"];
        Debug.Log("RampBuilder easing(0.5)=" + R(easing.Evaluate(0.5f)) + " easing(1)=" + R(easing.Evaluate(1)) +
                  " ramp(0.5)=" + R(ramp.Evaluate(0.5f)));
    }

    void LateUpdate()
    {
        if (state && state.enabled)
            Debug.Log("RampBuilder time=" + R(state.time) + " x=" + R(transform.localPosition.x));
    }

    void OnRampHalf(AnimationEvent e)
    {
        string refusal = "nothing";
        try
        {
            e.floatParameter = 0;
        }
        catch (TalmarException refused)
        {
            refusal = refused.Message;
        }
        Debug.Log("RampBuilder OnRampHalf " + R(e.floatParameter) + " at " + R(e.time) + " refused: " + refusal);
    }

    static string R(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }
}
