using System.Collections;
using TalmarEngine;

// Launches one tween of each kind family on the scene's eight blocks when the scene starts (all
// over one second), and logs "TweenScene ended <block>" for each end message: the resized block
// with its scale, the ramp with its last report.
public class TweenSceneProbe : MonoBehaviour
{
    float lastRamp = -1f;

    void Start()
    {
        Tweener.TranslateToward(Block("Mover"), Table("Mover", Tweener.KeyPlace, new Vector3(-1.5f, 1.5f, 0f)));
        Tweener.ResizeToward(Block("Sizer"), Table("Sizer", Tweener.KeyResize, new Vector3(2f, 2f, 2f)));
        Tweener.TurnToward(Block("Turner"), Table("Turner", Tweener.KeyOrientation, new Vector3(0f, 45f, 30f)));
        Tweener.FaceToward(Block("Facer"), Table("Facer", Tweener.KeyFaceTarget, new Vector3(-5f, 3f, -8f)));
        Tweener.TintToward(Block("Tinted"), Table("Tinted", Tweener.KeyTint, new Color(0.9f, 0.2f, 0.1f, 1f)));
        Block("Sounder").AddComponent(typeof(AudioSource));
        Tweener.SoundToward(Block("Sounder"), Table("Sounder", Tweener.KeyLoudness, 0.5f));
        Hashtable ramp = Table("Ramp", Tweener.KeyOrigin, 0f);
        ramp[Tweener.KeyToward] = 1f;
        ramp[Tweener.KeyStepCall] = "RampStep";
        ramp[Tweener.KeyStepCall + Tweener.KeyOwner] = gameObject;
        Tweener.RampValue(Block("Ramp"), ramp);
        Tweener.KickPlace(Block("Kicked"), Table("Kicked", Tweener.KeyQuantity, new Vector3(0f, 1f, 0f)));
    }

    static GameObject Block(string name) { return GameObject.Find(name); }

    Hashtable Table(string block, string key, object value)
    {
        return Tweener.BuildTable(key, value, Tweener.KeyDuration, 1f, Tweener.KeyCurve, TweenCurve.Linear,
                                  Tweener.KeyEndCall, "Ended", Tweener.KeyEndCall + Tweener.KeyOwner, gameObject,
                                  Tweener.KeyEndCall + Tweener.KeyPayload, block);
    }

    void RampStep(object value) { lastRamp = (float)value; }

    void Ended(object block)
    {
        string name = (string)block;
        string line = "TweenScene ended " + name;
        if (name == "Sizer")
        {
            Vector3 scale = Block(name).transform.localScale;
            line += string.Format(" at scale ({0:F3}, {1:F3}, {2:F3})", scale.x, scale.y, scale.z);
        }
        else if (name == "Ramp")
            line += string.Format(" at {0:F3}", lastRamp);
        Debug.Log(line);
    }
}
