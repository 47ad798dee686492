using System.Collections;
using TalmarEngine;

// The game's tween library: a component animating one property of its object, described by an
// argument table, and the static operations that launch, control and follow tweens. The class is
// kept in parts by concern: this file holds the component's state, its life cycle and its
// stepping; Tweener.Tables.cs the argument tables, their keys and typed reads; Tweener.Launch.cs
// the launch path and the table of every public operation; Tweener.Kinds.cs the kind and mode
// table of capture and apply steps; Tweener.Curves.cs and Tweener.Paths.cs the curves and paths;
// Tweener.Control.cs the control of running tweens; Tweener.Smoothing.cs the follow operations'
// smoothing; and one file for each family of kinds (Tint, Sound, Ramp, Translate, Resize, Turn,
// Shake) with its operations, its capture and apply steps and its follow operation.
public partial class Tweener : MonoBehaviour
{
    public string uniqueId;
    public string kindName;
    public string modeName;
    public Hashtable args;
    public CurveFunction curveFunction;
    public System.Action applyStep;
    public AudioSource audioTarget;
    public Vector3[] vec3Targets;
    public Vector2[] vec2Targets;
    public Color[,] colorTargets;
    public float[] floatTargets;
    public Rect[] rectTargets;
    public TweenSpline pathSpline;
    public int curveType;
    public float duration;
    public float startDelay;
    public int repeatMode;
    public bool running;
    public bool paused;
    public float elapsed;
    public float fraction;
    public float delayBegan;
    public bool useLocal;
    public bool restarting;
    public bool reversed;
    public bool pausedInDelay;
    public bool bodyDriven;
    public int moveSpace;
    public Vector3 preStep;
    public Vector3 postStep;
    public int colorSlotValue;
    public float prevRealTime;
    public bool realClock;

    public static ArrayList registry = new ArrayList();
    public static GameObject fadeOverlay;

    // Set when the table could not be read: the tween never begins and is retired at once.
    bool refused;

    void Awake()
    {
        ReadArgs();
        prevRealTime = Time.realtimeSinceStartup;
    }

    public void ReadArgs()
    {
        args = null;
        foreach (Hashtable table in registry)
        {
            if (table[KeyOwner] as GameObject == gameObject)
            {
                args = table;
                break;
            }
        }
        if (args == null)
        {
            refused = true;
            Debug.LogError("Tween on \"" + name + "\" has no argument table");
            Destroy(this);
            return;
        }
        try
        {
            uniqueId = (string)args[KeyTweenId];
            kindName = (string)args[KeyKind];
            modeName = (string)args[KeyMode];
            duration = ReadFloat(KeyDuration, TweenDefaults.duration);
            if (gameObject.rigidbody != null)
                bodyDriven = true;
            startDelay = ReadFloat(KeyStartDelay, TweenDefaults.startDelay);
            colorSlotValue = ReadEnum(KeyColorSlot, typeof(ColorSlot), TweenDefaults.colorSlot, "colour-slot");
            repeatMode = ReadEnum(KeyRepeat, typeof(RepeatMode), (int)RepeatMode.Once, "repeat-mode");
            curveType = ReadEnum(KeyCurve, typeof(TweenCurve), TweenDefaults.curve, "curve");
            moveSpace = ReadEnum(KeyCoordinateSpace, typeof(Space), (int)TweenDefaults.coordinateSpace, "coordinate-space");
            useLocal = ReadBool(KeyLocalCoords, TweenDefaults.localCoords);
            realClock = ReadBool(KeyRealClock, TweenDefaults.realClock);
        }
        catch (System.InvalidCastException error)
        {
            // ReadFloat and friends name the key; a non-string id, kind or mode lands here.
            Debug.LogError("Tween on \"" + name + "\": " + error.Message);
            refused = true;
            Retire();
            return;
        }
        SelectCurve();
    }

    float ReadFloat(string key, float fallback)
    {
        return args.Contains(key) ? FloatIn(args, key) : fallback;
    }

    bool ReadBool(string key, bool fallback) { return FlagIn(args, key, fallback); }

    // An enum value, its number, or its member name in any letter case; a name that is no member
    // warns once and gives the fallback.
    int ReadEnum(string key, System.Type type, int fallback, string what)
    {
        if (!args.Contains(key))
            return fallback;
        object value = args[key];
        if (value != null && value.GetType() == type)
            return (int)value;
        if (value is float && (float)value == Mathf.Floor((float)value))
            return (int)(float)value;
        string text = value as string;
        if (text == null)
            throw WrongType(key, "a " + what + " name");
        try
        {
            return (int)System.Enum.Parse(type, text, true);
        }
        catch (System.ArgumentException)
        {
            Debug.LogWarning("Tween argument \"" + key + "\": \"" + text + "\" is not a valid " + what + " name");
            return fallback;
        }
    }

    // Life cycle and stepping.
    IEnumerator Start()
    {
        if (refused)
            yield break;
        if (startDelay > 0f)
            yield return StartCoroutine("DelayRoutine");
        BeginTween();
    }

    void Update()
    {
        if (running && !bodyDriven)
            StepOrFinish();
    }

    void FixedUpdate()
    {
        if (running && bodyDriven)
            StepOrFinish();
    }

    void StepOrFinish()
    {
        if (!reversed ? fraction < 1f : fraction > 0f)
            StepTween();
        else
            FinishTween();
    }

    void LateUpdate()
    {
        if (running && args != null && args.Contains(KeyFaceTarget) &&
            (kindName == KindTranslate || kindName == KindJitter || kindName == KindKick))
            FaceFollow(gameObject, args);
    }

    void OnEnable()
    {
        if (!paused)
            return;
        paused = false;
        if (startDelay > 0f)
        {
            pausedInDelay = true;
            RestartDelay();
        }
    }

    void OnDisable() { }

    // A destroyed tween (or one on a destroyed object) takes its table out of the registry.
    void OnDestroy()
    {
        if (args != null)
            registry.Remove(args);
    }

    public IEnumerator DelayRoutine()
    {
        delayBegan = Time.time;
        yield return new WaitForSeconds(startDelay);
        if (pausedInDelay)
        {
            pausedInDelay = false;
            BeginTween();
        }
    }

    public IEnumerator RestartRoutine()
    {
        if (startDelay > 0f)
        {
            delayBegan = Time.time;
            yield return new WaitForSeconds(startDelay);
        }
        restarting = true;
        BeginTween();
    }

    public void BeginTween()
    {
        SendCallback(KeyBeginCall);
        if (!restarting)
        {
            ResolveConflicts();
            try
            {
                CaptureTargets();
            }
            catch (System.InvalidCastException error)
            {
                Debug.LogError("Tween \"" + kindName + "\" on \"" + name + "\": an argument has the wrong type (" + error.Message + ")");
                refused = true;
                Retire();
                return;
            }
            catch (System.NullReferenceException)
            {
                // A target object or source named in the table was destroyed before the tween began.
                Debug.LogError("Tween \"" + kindName + "\" on \"" + name + "\": an object its arguments name no longer exists");
                refused = true;
                Retire();
                return;
            }
            if (refused)
                return;
        }
        if (kindName == KindSoundShot && audioTarget != null)
            audioTarget.PlayOneShot(audioTarget.clip);
        running = true;
    }

    public void ResolveConflicts()
    {
        Component[] others = GetComponents(typeof(Tweener));
        foreach (Component component in others)
        {
            Tweener other = (Tweener)component;
            if (other.kindName == KindValueRamp)
                return;
            if (!other.running || other.kindName != kindName)
                continue;
            if (other.args.Count != args.Count)
            {
                other.Retire();
                return;
            }
            foreach (DictionaryEntry entry in args)
            {
                if (!other.args.Contains(entry.Key))
                {
                    other.Retire();
                    return;
                }
                if (!object.Equals(other.args[entry.Key], entry.Value) && (string)entry.Key != KeyTweenId)
                {
                    other.Retire();
                    return;
                }
            }
            Retire();
        }
    }

    public void StepTween()
    {
        if (applyStep != null)
            applyStep();
        SendCallback(KeyStepCall);
        AdvanceClock();
    }

    public void AdvanceClock()
    {
        if (realClock)
            elapsed += Time.realtimeSinceStartup - prevRealTime;
        else
            elapsed += Time.deltaTime;
        fraction = reversed ? 1f - elapsed / duration : elapsed / duration;
        prevRealTime = Time.realtimeSinceStartup;
    }

    public void FinishTween()
    {
        running = false;
        fraction = fraction > 0.5f ? 1f : 0f;
        if (applyStep != null)
            applyStep();
        if (kindName == KindValueRamp)
            SendCallback(KeyStepCall);
        if (repeatMode == (int)RepeatMode.Once)
            Retire();
        else
            RepeatTween();
        SendCallback(KeyEndCall);
    }

    public void RepeatTween()
    {
        if (repeatMode == (int)RepeatMode.Restart)
        {
            fraction = 0f;
            elapsed = 0f;
            if (applyStep != null)
                applyStep();
            StartCoroutine("RestartRoutine");
        }
        else if (repeatMode == (int)RepeatMode.BackAndForth)
        {
            reversed = !reversed;
            elapsed = 0f;
            StartCoroutine("RestartRoutine");
        }
    }

    public void SendCallback(string messageKey)
    {
        if (args == null || !args.Contains(messageKey) || args.Contains(KeySpawnedForChild))
            return;
        GameObject receiver = gameObject;
        if (args.Contains(messageKey + KeyOwner))
            receiver = args[messageKey + KeyOwner] as GameObject;
        string message = args[messageKey] as string;
        if (message == null || !receiver)
        {
            Debug.LogError("Tween message \"" + messageKey + "\" must name a message and \"" + messageKey + KeyOwner + "\" an object");
            Retire();
            return;
        }
        receiver.SendMessage(message, args[messageKey + KeyPayload], SendMessageOptions.DontRequireReceiver);
    }

    public void Retire()
    {
        running = false;
        for (int i = 0; i < registry.Count; i++)
        {
            Hashtable table = (Hashtable)registry[i];
            if ((string)table[KeyTweenId] == uniqueId)
            {
                registry.RemoveAt(i);
                break;
            }
        }
        Destroy(this);
    }

    public void RestartDelay() { StartCoroutine("DelayRoutine"); }
}
