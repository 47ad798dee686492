using System.Collections;
using TalmarEngine;

// Easing curves of the tween library; Impulse has no curve function (the kicks compute their own motion).
public enum TweenCurve
{
    QuadraticIn = 0,
    QuadraticOut = 1,
    QuadraticInOut = 2,
    CubicIn = 3,
    CubicOut = 4,
    CubicInOut = 5,
    QuarticIn = 6,
    QuarticOut = 7,
    QuarticInOut = 8,
    QuinticIn = 9,
    QuinticOut = 10,
    QuinticInOut = 11,
    SineIn = 12,
    SineOut = 13,
    SineInOut = 14,
    ExponentialIn = 15,
    ExponentialOut = 16,
    ExponentialInOut = 17,
    CircularIn = 18,
    CircularOut = 19,
    CircularInOut = 20,
    Linear = 21,
    DampedWobble = 22,
    BounceOut = 23,
    BackIn = 24,
    BackOut = 25,
    BackInOut = 26,
    ElasticOut = 27,
    Impulse = 28,
}

// How a tween repeats.
public enum RepeatMode
{
    Once = 0,
    Restart = 1,
    BackAndForth = 2,
}

// Material colour properties a colour tween can drive; member 0 is the default.
public enum ColorSlot
{
    _Color = 0,
    _SpecColor = 1,
    _Emission = 2,
}

// An easing function: from at t = 0, to at t = 1.
public delegate float CurveFunction(float from, float to, float t);

// Defaults of the tween library, shared by every tween.
public static class TweenDefaults
{
    public static float duration = 1.0f;
    public static float startDelay = 0.0f;
    public static int colorSlot = 0;
    public static int curve = (int)TweenCurve.ExponentialOut;
    public static bool localCoords = false;
    public static Space coordinateSpace = Space.Self;
    public static bool realClock = false;
    public static Color pathColor = Color.white;
    public static float updateFactor = 0.05f;
    public static float updateDuration = 1f * updateFactor;
    public static int fadeDepth = 999999;
    public static float aheadFraction = 0.05f;
    public static Vector3 upAxis = new Vector3(0f, 1f, 0f);
}

// A uniform Catmull-Rom spline over an extended path (first and last entries are control points).
public class TweenSpline
{
    public Vector3[] points;

    public TweenSpline(Vector3[] points)
    {
        this.points = new Vector3[points.Length];
        System.Array.Copy(points, this.points, points.Length);
    }

    public Vector3 PointAt(float t) { return Tweener.SplinePoint(points, t); }
}

// The game's tween library: a component animating one property of its object, described by an
// argument table, and the static operations that launch, control and follow tweens.
public class Tweener : MonoBehaviour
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

    // Argument-table keys, kind and mode names: each the identifier in lower case.
    public const string KeyTweenId = "tweenid";
    public const string KeyOwner = "owner";
    public const string KeyKind = "kind";
    public const string KeyMode = "mode";
    public const string KeyDuration = "duration";
    public const string KeyStartDelay = "startdelay";
    public const string KeyCurve = "curve";
    public const string KeyRepeat = "repeat";
    public const string KeyColorSlot = "colorslot";
    public const string KeyCoordinateSpace = "coordinatespace";
    public const string KeyLocalCoords = "localcoords";
    public const string KeyRealClock = "realclock";
    public const string KeySpawnedForChild = "spawnedforchild";
    public const string KeyBeginCall = "begincall";
    public const string KeyStepCall = "stepcall";
    public const string KeyEndCall = "endcall";
    public const string KeyPayload = "payload";
    public const string KeyFaceTarget = "facetarget";
    public const string KindTranslate = "translate";
    public const string KindJitter = "jitter";
    public const string KindKick = "kick";
    public const string KindSoundShot = "soundshot";
    public const string KindValueRamp = "valueramp";
    public const string DrawWire = "wiredraw";
    public const string DrawEditor = "editordraw";
    public const string FadeOverlayName = "Tween fade overlay";
    const string IdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678";

    // Capture steps of further kinds (beside the library's own ten), by kind name: a registered step
    // fills the targets and sets applyStep itself. Tests and tools add their kinds here.
    public static readonly System.Collections.Generic.Dictionary<string, System.Action<Tweener>> captureSteps =
        new System.Collections.Generic.Dictionary<string, System.Action<Tweener>>();

    // Set when the table could not be read: the tween never begins and is retired at once.
    bool refused;

    // Argument tables and launch.
    public static Hashtable BuildTable(params object[] pairs)
    {
        if (pairs == null || pairs.Length % 2 != 0)
        {
            Debug.LogError("Tween arguments must come in key and value pairs");
            return null;
        }
        Hashtable table = new Hashtable(pairs.Length / 2);
        for (int i = 0; i < pairs.Length - 1; i += 2)
        {
            if (pairs[i] == null)
            {
                Debug.LogError("Tween argument key " + (i / 2) + " is null");
                return null;
            }
            if (table.ContainsKey(pairs[i]))
            {
                Debug.LogError("Tween argument key \"" + pairs[i] + "\" is given twice");
                return null;
            }
            table.Add(pairs[i], pairs[i + 1]);
        }
        return table;
    }

    // Integers and doubles become floats (in the caller's table), keys become lower case. Two
    // spellings of one key log an error and give null, so nothing launches.
    public static Hashtable NormalizeArgs(Hashtable table)
    {
        if (table == null)
            return null;
        Hashtable temp = new Hashtable(table.Count);
        foreach (DictionaryEntry entry in table)
            temp.Add(entry.Key, entry.Value);
        foreach (DictionaryEntry entry in temp)
        {
            if (entry.Value != null && entry.Value.GetType() == typeof(int))
                table[entry.Key] = (float)(int)entry.Value;
            else if (entry.Value != null && entry.Value.GetType() == typeof(double))
                table[entry.Key] = (float)(double)entry.Value;
        }
        Hashtable result = new Hashtable(table.Count);
        foreach (DictionaryEntry entry in table)
        {
            string key = entry.Key.ToString().ToLowerInvariant();
            if (result.ContainsKey(key))
            {
                Debug.LogError("Tween argument \"" + key + "\" is given twice in different letter cases");
                return null;
            }
            result.Add(key, entry.Value);
        }
        return result;
    }

    public static void Deploy(GameObject target, Hashtable table)
    {
        if (table == null)
            return;
        if (!target)
        {
            Debug.LogError("A tween needs a target object");
            return;
        }
        if (!table.Contains(KeyTweenId))
            table[KeyTweenId] = NewTweenId();
        if (!table.Contains(KeyOwner))
            table[KeyOwner] = target;
        registry.Insert(0, table);
        target.AddComponent("Tweener");
    }

    public static string NewTweenId()
    {
        var id = new System.Text.StringBuilder(15);
        for (int i = 0; i < 15; i++)
            id.Append(IdAlphabet[Random.Range(0, 60)]);
        return id.ToString();
    }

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
        if (!args.Contains(key))
            return fallback;
        object value = args[key];
        if (value is float)
            return (float)value;
        throw new System.InvalidCastException("argument \"" + key + "\" must be a number");
    }

    bool ReadBool(string key, bool fallback)
    {
        if (!args.Contains(key))
            return fallback;
        object value = args[key];
        if (value is bool)
            return (bool)value;
        throw new System.InvalidCastException("argument \"" + key + "\" must be true or false");
    }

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
            throw new System.InvalidCastException("argument \"" + key + "\" must be a " + what + " name");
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

    public void SelectCurve()
    {
        curveFunction = null;
        switch (curveType)
        {
            case 0: curveFunction = QuadraticIn; break;
            case 1: curveFunction = QuadraticOut; break;
            case 2: curveFunction = QuadraticInOut; break;
            case 3: curveFunction = CubicIn; break;
            case 4: curveFunction = CubicOut; break;
            case 5: curveFunction = CubicInOut; break;
            case 6: curveFunction = QuarticIn; break;
            case 7: curveFunction = QuarticOut; break;
            case 8: curveFunction = QuarticInOut; break;
            case 9: curveFunction = QuinticIn; break;
            case 10: curveFunction = QuinticOut; break;
            case 11: curveFunction = QuinticInOut; break;
            case 12: curveFunction = SineIn; break;
            case 13: curveFunction = SineOut; break;
            case 14: curveFunction = SineInOut; break;
            case 15: curveFunction = ExponentialIn; break;
            case 16: curveFunction = ExponentialOut; break;
            case 17: curveFunction = ExponentialInOut; break;
            case 18: curveFunction = CircularIn; break;
            case 19: curveFunction = CircularOut; break;
            case 20: curveFunction = CircularInOut; break;
            case 21: curveFunction = Linear; break;
            case 22: curveFunction = DampedWobble; break;
            case 23: curveFunction = BounceOut; break;
            case 24: curveFunction = BackIn; break;
            case 25: curveFunction = BackOut; break;
            case 26: curveFunction = BackInOut; break;
            case 27: curveFunction = ElasticOut; break;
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


    // Easing curves.
    const float HalfPi = 1.5707964f;
    const float Pi = 3.1415927f;
    const float TwoPi = 6.2831855f;

    public float QuadraticIn(float from, float to, float t) { to -= from; return to * t * t + from; }
    public float QuadraticOut(float from, float to, float t) { to -= from; return -to * t * (t - 2f) + from; }
    public float QuadraticInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t + from;
        t--;
        return -to / 2f * (t * (t - 2f) - 1f) + from;
    }
    public float CubicIn(float from, float to, float t) { to -= from; return to * t * t * t + from; }
    public float CubicOut(float from, float to, float t) { t--; to -= from; return to * (t * t * t + 1f) + from; }
    public float CubicInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t * t + from;
        t -= 2f;
        return to / 2f * (t * t * t + 2f) + from;
    }
    public float QuarticIn(float from, float to, float t) { to -= from; return to * t * t * t * t + from; }
    public float QuarticOut(float from, float to, float t) { t--; to -= from; return -to * (t * t * t * t - 1f) + from; }
    public float QuarticInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t * t * t + from;
        t -= 2f;
        return -to / 2f * (t * t * t * t - 2f) + from;
    }
    public float QuinticIn(float from, float to, float t) { to -= from; return to * t * t * t * t * t + from; }
    public float QuinticOut(float from, float to, float t) { t--; to -= from; return to * (t * t * t * t * t + 1f) + from; }
    public float QuinticInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * t * t * t * t * t + from;
        t -= 2f;
        return to / 2f * (t * t * t * t * t + 2f) + from;
    }
    public float SineIn(float from, float to, float t) { to -= from; return -to * Mathf.Cos(t * HalfPi) + to + from; }
    public float SineOut(float from, float to, float t) { to -= from; return to * Mathf.Sin(t * HalfPi) + from; }
    public float SineInOut(float from, float to, float t) { to -= from; return -to / 2f * (Mathf.Cos(Pi * t) - 1f) + from; }
    public float ExponentialIn(float from, float to, float t) { to -= from; return to * Mathf.Pow(2f, 10f * (t - 1f)) + from; }
    public float ExponentialOut(float from, float to, float t) { to -= from; return to * (-Mathf.Pow(2f, -10f * t) + 1f) + from; }
    public float ExponentialInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return to / 2f * Mathf.Pow(2f, 10f * (t - 1f)) + from;
        t--;
        return to / 2f * (-Mathf.Pow(2f, -10f * t) + 2f) + from;
    }
    public float CircularIn(float from, float to, float t) { to -= from; return -to * (Mathf.Sqrt(1f - t * t) - 1f) + from; }
    public float CircularOut(float from, float to, float t) { t--; to -= from; return to * Mathf.Sqrt(1f - t * t) + from; }
    public float CircularInOut(float from, float to, float t)
    {
        t /= 0.5f; to -= from;
        if (t < 1f) return -to / 2f * (Mathf.Sqrt(1f - t * t) - 1f) + from;
        t -= 2f;
        return to / 2f * (Mathf.Sqrt(1f - t * t) + 1f) + from;
    }
    public float Linear(float from, float to, float t) { return Mathf.Lerp(from, to, t); }
    public float DampedWobble(float from, float to, float t)
    {
        t = Mathf.Clamp01(t);
        t = (Mathf.Sin(t * Pi * (0.2f + 2.5f * t * t * t)) * Mathf.Pow(1f - t, 2.2f) + t) * (1f + 1.2f * (1f - t));
        return from + (to - from) * t;
    }
    public float BounceOut(float from, float to, float t)
    {
        to -= from;
        if (t < 1f / 2.75f)
            return to * (7.5625f * t * t) + from;
        if (t < 2f / 2.75f)
        {
            t -= 1.5f / 2.75f;
            return to * (7.5625f * t * t + 0.75f) + from;
        }
        if ((double)t < 2.5 / 2.75)
        {
            t -= 2.25f / 2.75f;
            return to * (7.5625f * t * t + 0.9375f) + from;
        }
        t -= 2.625f / 2.75f;
        return to * (7.5625f * t * t + 0.984375f) + from;
    }
    public float BackIn(float from, float to, float t)
    {
        to -= from; float s = 1.70158f;
        return to * t * t * ((s + 1f) * t - s) + from;
    }
    public float BackOut(float from, float to, float t)
    {
        float s = 1.70158f; to -= from; t = t - 1f;
        return to * (t * t * ((s + 1f) * t + s) + 1f) + from;
    }
    public float BackInOut(float from, float to, float t)
    {
        float s = 1.70158f * 1.525f; to -= from; t /= 0.5f;
        if (t < 1f) return to / 2f * (t * t * ((s + 1f) * t - s)) + from;
        t -= 2f;
        return to / 2f * (t * t * ((s + 1f) * t + s) + 2f) + from;
    }
    public float ElasticOut(float from, float to, float t)
    {
        to -= from;
        float p = 0.3f, s = p / 4f, a = to;
        if (t == 0f) return from;
        if (t == 1f) return from + to;
        return a * Mathf.Pow(2f, -10f * t) * Mathf.Sin((t - s) * TwoPi / p) + to + from;
    }
    public float AngleLerp(float from, float to, float t)
    {
        if (to - from < -180f) return from + (360f - from + to) * t;
        if (to - from > 180f) return from - (360f - to + from) * t;
        return from + (to - from) * t;
    }
    public float ImpulseWave(float amplitude, float t)
    {
        if (t == 0f || t == 1f) return 0f;
        return amplitude * Mathf.Pow(2f, -10f * t) * Mathf.Sin(t * TwoPi / 0.3f);
    }

    // Paths.
    public static Vector3 SplinePoint(Vector3[] points, float t)
    {
        int sections = points.Length - 3;
        int i = Mathf.Min(Mathf.FloorToInt(t * sections), sections - 1);
        float u = t * sections - i;
        Vector3 a = points[i], b = points[i + 1], c = points[i + 2], d = points[i + 3];
        return 0.5f * ((-a + 3f * b - 3f * c + d) * (u * u * u) + (2f * a - 5f * b + 4f * c - d) * (u * u) +
                       (-a + c) * u + 2f * b);
    }

    public static Vector3[] PadPath(Vector3[] points)
    {
        int n = points.Length;
        Vector3[] v = new Vector3[n + 2];
        System.Array.Copy(points, 0, v, 1, n);
        v[0] = v[1] + (v[1] - v[2]);
        v[n + 1] = v[n] + (v[n] - v[n - 1]);
        if (v[1] == v[n])
        {
            Vector3[] closed = (Vector3[])v.Clone();
            closed[0] = closed[n - 1];
            closed[n + 1] = closed[2];
            return closed;
        }
        return v;
    }

    static Vector3[] Positions(Transform[] points)
    {
        Vector3[] result = new Vector3[points.Length];
        for (int i = 0; i < points.Length; i++)
            result[i] = points[i].position;
        return result;
    }

    public static Vector3 PathPoint(Vector3[] points, float fraction) { return SplinePoint(PadPath(points), fraction); }
    public static Vector3 PathPoint(Transform[] points, float fraction) { return PathPoint(Positions(points), fraction); }
    public static void PlaceOnPath(GameObject target, Vector3[] points, float fraction) { target.transform.position = PathPoint(points, fraction); }
    public static void PlaceOnPath(GameObject target, Transform[] points, float fraction) { target.transform.position = PathPoint(points, fraction); }
    public static void PlaceOnPath(Transform target, Vector3[] points, float fraction) { target.position = PathPoint(points, fraction); }
    public static void PlaceOnPath(Transform target, Transform[] points, float fraction) { target.position = PathPoint(points, fraction); }

    public static float MeasurePath(Vector3[] points)
    {
        Vector3[] v = PadPath(points);
        int samples = points.Length * 20;
        Vector3 previous = SplinePoint(v, 0f);
        float length = 0f;
        for (int i = 1; i <= samples; i++)
        {
            Vector3 current = SplinePoint(v, (float)i / samples);
            length += Vector3.Distance(previous, current);
            previous = current;
        }
        return length;
    }
    public static float MeasurePath(Transform[] points) { return MeasurePath(Positions(points)); }

    public static void TraceLine(Vector3[] points) { TraceLineWith(points, TweenDefaults.pathColor, DrawWire); }
    public static void TraceLine(Vector3[] points, Color color) { TraceLineWith(points, color, DrawWire); }
    public static void TraceLine(Transform[] points) { TraceLineWith(Positions(points), TweenDefaults.pathColor, DrawWire); }
    public static void TraceLine(Transform[] points, Color color) { TraceLineWith(Positions(points), color, DrawWire); }
    public static void TraceLineDebug(Vector3[] points) { TraceLine(points); }
    public static void TraceLineDebug(Vector3[] points, Color color) { TraceLine(points, color); }
    public static void TraceLineDebug(Transform[] points) { TraceLine(points); }
    public static void TraceLineDebug(Transform[] points, Color color) { TraceLine(points, color); }
    public static void TraceLineEditor(Vector3[] points) { TraceLineWith(points, TweenDefaults.pathColor, DrawEditor); }
    public static void TraceLineEditor(Vector3[] points, Color color) { TraceLineWith(points, color, DrawEditor); }
    public static void TraceLineEditor(Transform[] points) { TraceLineWith(Positions(points), TweenDefaults.pathColor, DrawEditor); }
    public static void TraceLineEditor(Transform[] points, Color color) { TraceLineWith(Positions(points), color, DrawEditor); }
    public static void TracePath(Vector3[] points) { TracePathWith(points, TweenDefaults.pathColor, DrawWire); }
    public static void TracePath(Vector3[] points, Color color) { TracePathWith(points, color, DrawWire); }
    public static void TracePath(Transform[] points) { TracePathWith(Positions(points), TweenDefaults.pathColor, DrawWire); }
    public static void TracePath(Transform[] points, Color color) { TracePathWith(Positions(points), color, DrawWire); }
    public static void TracePathDebug(Vector3[] points) { TracePath(points); }
    public static void TracePathDebug(Vector3[] points, Color color) { TracePath(points, color); }
    public static void TracePathDebug(Transform[] points) { TracePath(points); }
    public static void TracePathDebug(Transform[] points, Color color) { TracePath(points, color); }
    public static void TracePathEditor(Vector3[] points) { TracePathWith(points, TweenDefaults.pathColor, DrawEditor); }
    public static void TracePathEditor(Vector3[] points, Color color) { TracePathWith(points, color, DrawEditor); }
    public static void TracePathEditor(Transform[] points) { TracePathWith(Positions(points), TweenDefaults.pathColor, DrawEditor); }
    public static void TracePathEditor(Transform[] points, Color color) { TracePathWith(Positions(points), color, DrawEditor); }

    public static void TraceLineWith(Vector3[] points, Color color, string mode)
    {
        Gizmos.color = color;
        for (int i = 0; i < points.Length - 1; i++)
        {
            if (mode == DrawWire)
                Gizmos.DrawLine(points[i], points[i + 1]);
            else if (mode == DrawEditor)
                Debug.LogError("Line drawing in the editor mode is not available at run time");
        }
    }

    public static void TracePathWith(Vector3[] points, Color color, string mode)
    {
        Vector3[] v = PadPath(points);
        int samples = points.Length * 20;
        Vector3 previous = SplinePoint(v, 0f);
        Gizmos.color = color;
        for (int i = 1; i <= samples; i++)
        {
            Vector3 current = SplinePoint(v, (float)i / samples);
            if (mode == DrawWire)
                Gizmos.DrawLine(current, previous);
            else if (mode == DrawEditor)
                Debug.LogError("Path drawing in the editor mode is not available at run time");
            previous = current;
        }
    }

    // Control of running tweens.
    delegate void TweenAction(Tweener tween);

    static bool Matches(string kind, string mode, string type)
    {
        if (type == null)
            return true;
        string name = (kind ?? "") + (mode ?? "");
        return name.Length >= type.Length && string.Compare(name, 0, type, 0, type.Length, System.StringComparison.OrdinalIgnoreCase) == 0;
    }

    static void Visit(GameObject target, string type, bool withChildren, TweenAction action)
    {
        if (!target)
            return;
        foreach (Component component in target.GetComponents(typeof(Tweener)))
        {
            Tweener tween = (Tweener)component;
            if (tween && Matches(tween.kindName, tween.modeName, type))
                action(tween);
        }
        if (withChildren)
            foreach (Transform child in target.transform)
                Visit(child.gameObject, type, true, action);
    }

    static void Suspend(Tweener tween)
    {
        if (tween.startDelay > 0f)
        {
            tween.startDelay -= Time.time - tween.delayBegan;
            tween.StopCoroutine("DelayRoutine");
        }
        tween.paused = true;
        tween.enabled = false;
    }

    static void Thaw(Tweener tween) { tween.enabled = true; }
    static void Halt(Tweener tween) { tween.Retire(); }

    public static void SuspendTweens(GameObject target) { Visit(target, null, false, Suspend); }
    public static void SuspendTweens(GameObject target, bool withChildren) { Visit(target, null, withChildren, Suspend); }
    public static void SuspendTweens(GameObject target, string type) { Visit(target, type, false, Suspend); }
    public static void SuspendTweens(GameObject target, string type, bool withChildren) { Visit(target, type, withChildren, Suspend); }
    public static void ThawTweens(GameObject target) { Visit(target, null, false, Thaw); }
    public static void ThawTweens(GameObject target, bool withChildren) { Visit(target, null, withChildren, Thaw); }
    public static void ThawTweens(GameObject target, string type) { Visit(target, type, false, Thaw); }
    public static void ThawTweens(GameObject target, string type, bool withChildren) { Visit(target, type, withChildren, Thaw); }
    public static void HaltTweens(GameObject target) { Visit(target, null, false, Halt); }
    public static void HaltTweens(GameObject target, bool withChildren) { Visit(target, null, withChildren, Halt); }
    public static void HaltTweens(GameObject target, string type) { Visit(target, type, false, Halt); }
    public static void HaltTweens(GameObject target, string type, bool withChildren) { Visit(target, type, withChildren, Halt); }

    public static int TallyTweens(GameObject target) { return TallyTweens(target, null); }
    public static int TallyTweens(GameObject target, string type)
    {
        int count = 0;
        Visit(target, type, false, delegate (Tweener tween) { count++; });
        return count;
    }

    // The distinct owners of the registered tables that still exist, in registry order; tables
    // of owners that are gone are dropped on the way.
    static System.Collections.Generic.List<GameObject> LiveOwners()
    {
        var owners = new System.Collections.Generic.List<GameObject>();
        for (int i = registry.Count - 1; i >= 0; i--)
        {
            GameObject owner = ((Hashtable)registry[i])[KeyOwner] as GameObject;
            if (!owner)
                registry.RemoveAt(i);
        }
        foreach (Hashtable table in registry)
        {
            GameObject owner = (GameObject)table[KeyOwner];
            if (!owners.Contains(owner))
                owners.Add(owner);
        }
        return owners;
    }

    public static void SuspendAllTweens() { SuspendAllTweens(null); }
    public static void SuspendAllTweens(string type)
    {
        foreach (GameObject owner in LiveOwners())
            Visit(owner, type, false, Suspend);
    }
    public static void ThawAllTweens() { ThawAllTweens(null); }
    public static void ThawAllTweens(string type)
    {
        foreach (GameObject owner in LiveOwners())
            Visit(owner, type, false, Thaw);
    }
    public static void HaltAllTweens()
    {
        foreach (GameObject owner in LiveOwners())
            Visit(owner, null, false, Halt);
        registry.Clear();
    }
    public static void HaltAllTweens(string type)
    {
        foreach (GameObject owner in LiveOwners())
            Visit(owner, type, false, Halt);
    }
    public static int TallyAllTweens() { LiveOwners(); return registry.Count; }
    public static int TallyAllTweens(string type)
    {
        LiveOwners();
        int count = 0;
        foreach (Hashtable table in registry)
            if (Matches(table[KeyKind] as string, table[KeyMode] as string, type))
                count++;
        return count;
    }

    // The full-screen fade overlay and the smoothing helpers.
    public static GameObject AddFadeOverlay(Texture2D texture, int depth)
    {
        if (fadeOverlay)
            return null;
        GameObject overlay = new GameObject(FadeOverlayName);
        overlay.transform.position = new Vector3(0.5f, 0.5f, depth);
        GUITexture image = (GUITexture)overlay.AddComponent("GUITexture");
        image.texture = texture;
        image.color = new Color(0.5f, 0.5f, 0.5f, 0f);
        fadeOverlay = overlay;
        return overlay;
    }
    public static GameObject AddFadeOverlay(Texture2D texture) { return AddFadeOverlay(texture, TweenDefaults.fadeDepth); }
    public static GameObject AddFadeOverlay() { return AddFadeOverlay(ScreenColorTexture(new Color(0f, 0f, 0f, 1f)), TweenDefaults.fadeDepth); }

    public static void RemoveFadeOverlay()
    {
        if (fadeOverlay)
            Destroy(fadeOverlay);
    }

    public static void SwapFadeTexture(Texture2D texture)
    {
        if (fadeOverlay)
            ((GUITexture)fadeOverlay.GetComponent(typeof(GUITexture))).texture = texture;
    }

    public static void SetFadeDepth(int depth)
    {
        if (!fadeOverlay)
            return;
        Vector3 position = fadeOverlay.transform.position;
        fadeOverlay.transform.position = new Vector3(position.x, position.y, depth);
    }

    public static Texture2D ScreenColorTexture(Color color)
    {
        Texture2D texture = new Texture2D(Screen.width, Screen.height, 5, false);
        Color[] pixels = new Color[texture.width * texture.height];
        for (int i = 0; i < pixels.Length; i++)
            pixels[i] = color;
        texture.SetPixels(pixels);
        texture.Apply();
        return texture;
    }

    public static float SmoothFloat(float current, float target, float speed) { return current + (target - current) * speed * Time.deltaTime; }
    public static Vector2 SmoothVector2(Vector2 current, Vector2 target, float speed) { return current + (target - current) * (speed * Time.deltaTime); }
    public static Vector3 SmoothVector3(Vector3 current, Vector3 target, float speed) { return current + (target - current) * (speed * Time.deltaTime); }
    public static Rect SmoothRect(Rect current, Rect target, float speed)
    {
        return new Rect(SmoothFloat(current.x, target.x, speed), SmoothFloat(current.y, target.y, speed),
                        SmoothFloat(current.width, target.width, speed), SmoothFloat(current.height, target.height, speed));
    }

    // ==== The tween kinds: the public operations that launch them, the dispatch from a kind and
    // mode to its capture and apply steps, the capture steps (start and end values, taken once
    // when a tween first begins), the apply steps (the property written at every step), and the
    // per-frame follow operations, which move a property one smoothing step per call without a
    // tween component. ====

    // Keys the kinds read; each text is the identifier in lower case, and the kind and mode names
    // that are also keys share the key's text.
    public const string KeyRate = "rate";
    public const string KeyOrigin = "origin";
    public const string KeyToward = "toward";
    public const string KeyQuantity = "quantity";
    public const string KeyOpacity = "opacity";
    public const string KeyTint = "tint";
    public const string KeyRedPart = "redpart";
    public const string KeyGreenPart = "greenpart";
    public const string KeyBluePart = "bluepart";
    public const string KeyAlphaPart = "alphapart";
    public const string KeyWithChildren = "withchildren";
    public const string KeyLoudness = "loudness";
    public const string KeyPitchFactor = "pitchfactor";
    public const string KeySoundSource = "soundsource";
    public const string KeySoundClip = "soundclip";
    public const string KeyPlace = "place";
    public const string KeyOrientation = "orientation";
    public const string KeyResize = "resize";
    public const string KeyXPart = "xpart";
    public const string KeyYPart = "ypart";
    public const string KeyZPart = "zpart";
    public const string KeyUpAxis = "upaxis";
    public const string KeyLockAxis = "lockaxis";
    public const string KeyFaceDuration = "faceduration";
    public const string KeyWaypoints = "waypoints";
    public const string KeyApproachPath = "approachpath";
    public const string KeyFaceAlongPath = "facealongpath";
    public const string KeyAheadFraction = "aheadfraction";
    public const string KeyStepCallPayload = KeyStepCall + KeyPayload;

    public const string KindResize = KeyResize;
    public const string KindTurn = "turn";
    public const string KindFace = "face";
    public const string KindTint = KeyTint;
    public const string KindSound = "sound";
    public const string ModeToward = KeyToward;
    public const string ModeOffset = "offset";
    public const string ModeRelative = "relative";
    public const string ModeVectorTwo = "vectortwo";
    public const string ModeVectorThree = "vectorthree";
    public const string ModeRectangle = "rectangle";
    public const string ModeScalar = "scalar";
    public const string ModeTint = KeyTint;
    public const string ModePlace = KeyPlace;
    public const string ModeOrientation = KeyOrientation;
    public const string ModeResize = KeyResize;

    public const string WaypointsTooShortError = "A path tween needs at least two waypoints";
    public const string FaceTargetMissingError = "A face tween needs a face target (\"" + KeyFaceTarget + "\")";
    public const string SoundSourceMissingError = "A sound tween needs an audio source: none was given and the object has none";
    public const string SoundClipMissingError = "A sound shot needs a clip (\"" + KeySoundClip + "\")";
    public const string FadeOverlayMissingError = "The fade overlay has to be created (AddFadeOverlay) before overlay fading is used";
    public const string RampKeysMissingError = "A value ramp needs a step message, an origin and a target value";
    public const string RampTypeError = "A value ramp's origin must be a Vector2, Vector3, Rect, float or Color";

    // ---- Typed reads of table values: a value of another type names its key in the error. ----

    static System.InvalidCastException WrongType(string key, string what)
    {
        return new System.InvalidCastException("argument \"" + key + "\" must be " + what);
    }

    static float FloatIn(Hashtable table, string key)
    {
        object value = table[key];
        if (value is float)
            return (float)value;
        throw WrongType(key, "a number");
    }

    static bool BoolIn(Hashtable table, string key)
    {
        object value = table[key];
        if (value is bool)
            return (bool)value;
        throw WrongType(key, "true or false");
    }

    static Vector3 VectorIn(Hashtable table, string key)
    {
        object value = table[key];
        if (value is Vector3)
            return (Vector3)value;
        throw WrongType(key, "a Vector3");
    }

    static Color ColorIn(Hashtable table, string key)
    {
        object value = table[key];
        if (value is Color)
            return (Color)value;
        throw WrongType(key, "a Color");
    }

    static string TextIn(Hashtable table, string key)
    {
        object value = table[key];
        if (value == null || value is string)
            return (string)value;
        throw WrongType(key, "a text");
    }

    static bool FlagIn(Hashtable table, string key, bool fallback)
    {
        return table.Contains(key) ? BoolIn(table, key) : fallback;
    }

    // The value of a present float key replaces the component; absent keys leave it.
    static Vector3 WithParts(Hashtable table, Vector3 v)
    {
        if (table.Contains(KeyXPart)) v.x = FloatIn(table, KeyXPart);
        if (table.Contains(KeyYPart)) v.y = FloatIn(table, KeyYPart);
        if (table.Contains(KeyZPart)) v.z = FloatIn(table, KeyZPart);
        return v;
    }

    static Color WithChannels(Hashtable table, Color c)
    {
        if (table.Contains(KeyTint))
            return ColorIn(table, KeyTint);
        if (table.Contains(KeyRedPart)) c.r = FloatIn(table, KeyRedPart);
        if (table.Contains(KeyGreenPart)) c.g = FloatIn(table, KeyGreenPart);
        if (table.Contains(KeyBluePart)) c.b = FloatIn(table, KeyBluePart);
        if (table.Contains(KeyAlphaPart)) c.a = FloatIn(table, KeyAlphaPart);
        return c;
    }

    static Vector3 UpIn(Hashtable table)
    {
        return table.Contains(KeyUpAxis) ? VectorIn(table, KeyUpAxis) : TweenDefaults.upAxis;
    }

    // The lock-axis texts and their axes, built on first use.
    static System.Collections.Generic.Dictionary<string, int> s_LockAxes;

    // The end angles with the two axes that the lock keeps put back to the start's; -1: no lock.
    static Vector3 LockAxis(Hashtable table, Vector3 start, Vector3 end)
    {
        if (!table.Contains(KeyLockAxis))
            return end;
        string text = TextIn(table, KeyLockAxis);
        if (s_LockAxes == null)
            s_LockAxes = new System.Collections.Generic.Dictionary<string, int> { { KeyXPart, 0 }, { KeyYPart, 1 }, { KeyZPart, 2 } };
        int axis;
        if (text == null || !s_LockAxes.TryGetValue(text, out axis))
            return end;
        if (axis != 0) end.x = start.x;
        if (axis != 1) end.y = start.y;
        if (axis != 2) end.z = start.z;
        return end;
    }

    // ---- The launch frame of every public operation. ----

    // Normalizes the caller's table; false (nothing to launch) when there is none (the list form's
    // error is already logged) or the target is gone.
    static bool Prepare(GameObject target, ref Hashtable args, string operation)
    {
        if (args == null)
            return false;
        args = NormalizeArgs(args);
        if (args == null)
            return false;
        if (!target)
        {
            Debug.LogError("Tweener." + operation + " needs a target object");
            return false;
        }
        return true;
    }

    // The follow operations that only read their table run every frame on the same one: a table that
    // NormalizeArgs would give back unchanged (every key a lower-case string, no int or double value)
    // is read as it is, so a frame's follow call makes no copy of it.
    static bool PrepareToRead(GameObject target, ref Hashtable args, string operation)
    {
        if (args == null || !IsNormalized(args))
            return Prepare(target, ref args, operation);
        if (!target)
        {
            Debug.LogError("Tweener." + operation + " needs a target object");
            return false;
        }
        return true;
    }

    // The keys and values of the table looked at, copied out without an enumerator.
    static object[] s_CheckedKeys = new object[16], s_CheckedValues = new object[16];

    static bool IsNormalized(Hashtable table)
    {
        int count = table.Count;
        if (s_CheckedKeys.Length < count)
        {
            s_CheckedKeys = new object[count * 2];
            s_CheckedValues = new object[count * 2];
        }
        table.Keys.CopyTo(s_CheckedKeys, 0);
        table.Values.CopyTo(s_CheckedValues, 0);
        bool normalized = true;
        for (int i = 0; i < count && normalized; i++)
        {
            string key = s_CheckedKeys[i] as string;
            object value = s_CheckedValues[i];
            if (key == null || (value != null && (value.GetType() == typeof(int) || value.GetType() == typeof(double))))
                normalized = false;
            else
                for (int c = 0; c < key.Length && normalized; c++)
                    normalized = char.ToLowerInvariant(key[c]) == key[c];
        }
        System.Array.Clear(s_CheckedKeys, 0, count);
        System.Array.Clear(s_CheckedValues, 0, count);
        return normalized;
    }

    static void LogWrongType(string operation, GameObject target, System.Exception error)
    {
        Debug.LogError("Tweener." + operation + " on \"" + (target ? target.name : "") + "\": " + error.Message);
    }

    static void Launch(GameObject target, Hashtable args, string kind, string mode)
    {
        args[KeyKind] = kind;
        if (mode != null)
            args[KeyMode] = mode;
        Deploy(target, args);
    }

    static void AddDefaultCurve(Hashtable args)
    {
        if (!args.Contains(KeyCurve))
            args[KeyCurve] = TweenCurve.Linear;
    }

    // The transform target copy of the toward operations: a Transform under the main key gives all
    // three main keys its values at launch, so the tween goes where that transform was.
    static void CopyTransformTarget(Hashtable args, string key)
    {
        Transform source = args.Contains(key) ? args[key] as Transform : null;
        if (source == null || args[key].GetType() != typeof(Transform))
            return;
        args[KeyPlace] = source.position;
        args[KeyOrientation] = source.eulerAngles;
        args[KeyResize] = source.localScale;
    }

    // ---- Tint, opacity and overlay fades. ----

    public static void OverlayOpacityFrom(float amount, float duration)
    {
        if (!OverlayReady())
            return;
        OverlayOpacityFrom(BuildTable(KeyQuantity, amount, KeyDuration, duration));
    }
    public static void OverlayOpacityFrom(Hashtable args)
    {
        if (OverlayReady())
            TintFrom(fadeOverlay, args);
    }
    public static void OverlayOpacityToward(float amount, float duration)
    {
        if (!OverlayReady())
            return;
        OverlayOpacityToward(BuildTable(KeyQuantity, amount, KeyDuration, duration));
    }
    public static void OverlayOpacityToward(Hashtable args)
    {
        if (OverlayReady())
            TintToward(fadeOverlay, args);
    }

    static bool OverlayReady()
    {
        if (fadeOverlay)
            return true;
        Debug.LogError(FadeOverlayMissingError);
        return false;
    }

    public static void OpacityFrom(GameObject target, float alpha, float duration) { OpacityFrom(target, BuildTable(KeyOpacity, alpha, KeyDuration, duration)); }
    public static void OpacityFrom(GameObject target, Hashtable args) { TintFrom(target, args); }
    public static void OpacityToward(GameObject target, float alpha, float duration) { OpacityToward(target, BuildTable(KeyOpacity, alpha, KeyDuration, duration)); }
    public static void OpacityToward(GameObject target, Hashtable args) { TintToward(target, args); }

    public static void TintFrom(GameObject target, Color color, float duration) { TintFrom(target, BuildTable(KeyTint, color, KeyDuration, duration)); }
    public static void TintFrom(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "TintFrom"))
            return;
        try
        {
            TintFromPrepared(target, args);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("TintFrom", target, error);
        }
    }

    static void TintFromPrepared(GameObject target, Hashtable args)
    {
        TintChildren(target, args, true);
        AddDefaultCurve(args);
        Color current = ReadMainColor(target);
        Color start = WithChannels(args, current);
        if (args.Contains(KeyQuantity))
        {
            start.a = FloatIn(args, KeyQuantity);
            args.Remove(KeyQuantity);
        }
        else if (args.Contains(KeyOpacity))
        {
            start.a = FloatIn(args, KeyOpacity);
            args.Remove(KeyOpacity);
        }
        WriteMainColor(target, start);
        args[KeyTint] = current;
        Launch(target, args, KindTint, ModeToward);
    }

    public static void TintToward(GameObject target, Color color, float duration) { TintToward(target, BuildTable(KeyTint, color, KeyDuration, duration)); }
    public static void TintToward(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "TintToward"))
            return;
        try
        {
            TintChildren(target, args, false);
            AddDefaultCurve(args);
            Launch(target, args, KindTint, ModeToward);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("TintToward", target, error);
        }
    }

    // Repeats the operation on every child, each with its own copy of the table marked as made for
    // a child (such tweens send no messages).
    static void TintChildren(GameObject target, Hashtable args, bool from)
    {
        if (!FlagIn(args, KeyWithChildren, true))
            return;
        foreach (Transform child in target.transform)
        {
            Hashtable copy = (Hashtable)args.Clone();
            copy[KeySpawnedForChild] = true;
            if (from)
                TintFrom(child.gameObject, copy);
            else
                TintToward(child.gameObject, copy);
        }
    }

    // The main colour of the first colour source the object has: GUI texture, GUI text, renderer
    // (its first material), light; (0, 0, 0, 0) without one.
    static Color ReadMainColor(GameObject target)
    {
        GUITexture image = (GUITexture)target.GetComponent(typeof(GUITexture));
        if (image)
            return image.color;
        GUIText text = (GUIText)target.GetComponent(typeof(GUIText));
        if (text)
            return text.material.color;
        Renderer renderer = target.renderer;
        if (renderer)
            return renderer.material.color;
        Light light = target.light;
        if (light)
            return light.color;
        return new Color(0f, 0f, 0f, 0f);
    }

    static void WriteMainColor(GameObject target, Color color)
    {
        GUITexture image = (GUITexture)target.GetComponent(typeof(GUITexture));
        if (image)
        {
            image.color = color;
            return;
        }
        GUIText text = (GUIText)target.GetComponent(typeof(GUIText));
        if (text)
        {
            text.material.color = color;
            return;
        }
        Renderer renderer = target.renderer;
        if (renderer)
        {
            renderer.material.color = color;
            return;
        }
        Light light = target.light;
        if (light)
            light.color = color;
    }

    string ColorSlotName { get { return ((ColorSlot)colorSlotValue).ToString(); } }

    public void CaptureTint()
    {
        GUITexture image = (GUITexture)GetComponent(typeof(GUITexture));
        GUIText text = image ? null : (GUIText)GetComponent(typeof(GUIText));
        Renderer body = image || text ? null : renderer;
        if (image)
            colorTargets = OneColorRow(image.color);
        else if (text)
            colorTargets = OneColorRow(text.material.color);
        else if (body)
        {
            Material[] materials = body.materials;
            string slot = ColorSlotName;
            colorTargets = new Color[materials.Length, 3];
            for (int i = 0; i < materials.Length; i++)
                colorTargets[i, 0] = colorTargets[i, 1] = materials[i].GetColor(slot);
        }
        else if (light)
            colorTargets = OneColorRow(light.color);
        else
            colorTargets = OneColorRow(new Color(0f, 0f, 0f, 0f));

        int rows = colorTargets.GetLength(0);
        for (int i = 0; i < rows; i++)
        {
            Color end = WithChannels(args, colorTargets[i, 1]);
            if (args.Contains(KeyQuantity))
                end.a = FloatIn(args, KeyQuantity);
            else if (args.Contains(KeyOpacity))
                end.a = FloatIn(args, KeyOpacity);
            colorTargets[i, 1] = end;
        }
    }

    static Color[,] OneColorRow(Color color)
    {
        Color[,] rows = new Color[1, 3];
        rows[0, 0] = rows[0, 1] = color;
        return rows;
    }

    public void ApplyTint()
    {
        int rows = colorTargets.GetLength(0);
        for (int i = 0; i < rows; i++)
            colorTargets[i, 2] = EaseColor(colorTargets[i, 0], colorTargets[i, 1]);
        WriteTintColumn(2);
        if (fraction == 1f)
            WriteTintColumn(1);
    }

    Color EaseColor(Color from, Color to)
    {
        return new Color(curveFunction(from.r, to.r, fraction), curveFunction(from.g, to.g, fraction),
                         curveFunction(from.b, to.b, fraction), curveFunction(from.a, to.a, fraction));
    }

    // Writes one column of the rows to the first colour source present now; a renderer's materials
    // are read once for all rows.
    void WriteTintColumn(int column)
    {
        GUITexture image = (GUITexture)GetComponent(typeof(GUITexture));
        if (image)
        {
            image.color = colorTargets[0, column];
            return;
        }
        GUIText text = (GUIText)GetComponent(typeof(GUIText));
        if (text)
        {
            text.material.color = colorTargets[0, column];
            return;
        }
        Renderer body = renderer;
        if (body)
        {
            Material[] materials = body.materials;
            string slot = ColorSlotName;
            int rows = Mathf.Min(colorTargets.GetLength(0), materials.Length);
            for (int i = 0; i < rows; i++)
                materials[i].SetColor(slot, colorTargets[i, column]);
            return;
        }
        Light lamp = light;
        if (lamp)
            lamp.color = colorTargets[0, column];
    }

    // ---- Sound. ----

    public static void SoundFrom(GameObject target, float volume, float pitch, float duration)
    {
        SoundFrom(target, BuildTable(KeyLoudness, volume, KeyPitchFactor, pitch, KeyDuration, duration));
    }
    public static void SoundFrom(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "SoundFrom"))
            return;
        try
        {
            AudioSource source = SourceFor(target, args);
            if (source == null)
                return;
            float volume = source.volume, pitch = source.pitch;
            source.volume = args.Contains(KeyLoudness) ? FloatIn(args, KeyLoudness) : volume;
            source.pitch = args.Contains(KeyPitchFactor) ? FloatIn(args, KeyPitchFactor) : pitch;
            args[KeyLoudness] = volume;
            args[KeyPitchFactor] = pitch;
            AddDefaultCurve(args);
            Launch(target, args, KindSound, ModeToward);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("SoundFrom", target, error);
        }
    }

    public static void SoundToward(GameObject target, float volume, float pitch, float duration)
    {
        SoundToward(target, BuildTable(KeyLoudness, volume, KeyPitchFactor, pitch, KeyDuration, duration));
    }
    public static void SoundToward(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "SoundToward"))
            return;
        try
        {
            // A sound tween with nothing to drive is refused here, not when it begins.
            if (SourceFor(target, args) == null)
                return;
            AddDefaultCurve(args);
            Launch(target, args, KindSound, ModeToward);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("SoundToward", target, error);
        }
    }

    public static void PlaySoundShot(GameObject target, AudioClip clip, float delay)
    {
        PlaySoundShot(target, BuildTable(KeySoundClip, clip, KeyStartDelay, delay));
    }
    public static void PlaySoundShot(GameObject target, Hashtable args)
    {
        if (Prepare(target, ref args, "PlaySoundShot"))
            Launch(target, args, KindSoundShot, null);
    }

    // The table's source, else the object's own; logs the missing-source error and answers null
    // when there is none.
    static AudioSource SourceFor(GameObject target, Hashtable args)
    {
        AudioSource source = GivenSource(args);
        if (source == null && target.GetComponent(typeof(AudioSource)))
            source = target.audio;
        if (source == null)
            Debug.LogError(SoundSourceMissingError);
        return source;
    }

    static AudioSource GivenSource(Hashtable args)
    {
        if (!args.Contains(KeySoundSource))
            return null;
        object value = args[KeySoundSource];
        if (value is AudioSource)
            return (AudioSource)value;
        throw WrongType(KeySoundSource, "an audio source");
    }

    public void CaptureSound()
    {
        vec2Targets = new Vector2[3];
        audioTarget = GivenSource(args);
        if (audioTarget == null && GetComponent(typeof(AudioSource)))
            audioTarget = audio;
        if (!audioTarget)
        {
            Debug.LogError(SoundSourceMissingError);
            Abandon();
            return;
        }
        vec2Targets[0] = vec2Targets[1] = new Vector2(audioTarget.volume, audioTarget.pitch);
        if (args.Contains(KeyLoudness)) vec2Targets[1].x = FloatIn(args, KeyLoudness);
        if (args.Contains(KeyPitchFactor)) vec2Targets[1].y = FloatIn(args, KeyPitchFactor);
    }

    public void CaptureSoundShot()
    {
        audioTarget = GivenSource(args);
        if (audioTarget == null && GetComponent(typeof(AudioSource)))
            audioTarget = audio;
        object clip = args[KeySoundClip];
        if (clip != null && !(clip is AudioClip))
            throw WrongType(KeySoundClip, "an audio clip");
        if (!(AudioClip)clip)
        {
            Debug.LogError(SoundClipMissingError);
            Abandon();
            return;
        }
        if (audioTarget == null)
        {
            audioTarget = (AudioSource)gameObject.AddComponent(typeof(AudioSource));
            audioTarget.playOnAwake = false;
        }
        audioTarget.clip = (AudioClip)clip;
        if (args.Contains(KeyPitchFactor)) audioTarget.pitch = FloatIn(args, KeyPitchFactor);
        if (args.Contains(KeyLoudness)) audioTarget.volume = FloatIn(args, KeyLoudness);
        duration = (float)((double)audioTarget.clip.length / (double)audioTarget.pitch);
    }

    public void ApplySound()
    {
        vec2Targets[2].x = curveFunction(vec2Targets[0].x, vec2Targets[1].x, fraction);
        vec2Targets[2].y = curveFunction(vec2Targets[0].y, vec2Targets[1].y, fraction);
        audioTarget.volume = vec2Targets[2].x;
        audioTarget.pitch = vec2Targets[2].y;
        if (fraction == 1f)
        {
            audioTarget.volume = vec2Targets[1].x;
            audioTarget.pitch = vec2Targets[1].y;
        }
    }

    public void ApplySoundShot() { }

    // ---- Value ramps. ----

    public static void RampValue(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "RampValue"))
            return;
        if (!args.Contains(KeyStepCall) || !args.Contains(KeyOrigin) || !args.Contains(KeyToward))
        {
            Debug.LogError(RampKeysMissingError);
            return;
        }
        object origin = args[KeyOrigin];
        System.Type type = origin != null ? origin.GetType() : null;
        string mode = type == typeof(Vector2) ? ModeVectorTwo : type == typeof(Vector3) ? ModeVectorThree :
                      type == typeof(Rect) ? ModeRectangle : type == typeof(float) ? ModeScalar :
                      type == typeof(Color) ? ModeTint : null;
        if (mode == null)
        {
            Debug.LogError(RampTypeError);
            return;
        }
        // The end value must have the origin's type: found here rather than when the ramp begins.
        object toward = args[KeyToward];
        if (toward == null || toward.GetType() != type)
        {
            LogWrongType("RampValue", target, WrongType(KeyToward, "of the origin's type, " + type.Name));
            return;
        }
        AddDefaultCurve(args);
        Launch(target, args, KindValueRamp, mode);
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

    // ---- Translate, resize and turn. ----

    public static void TranslateToward(GameObject target, Vector3 position, float duration) { TranslateToward(target, BuildTable(KeyPlace, position, KeyDuration, duration)); }
    public static void TranslateToward(GameObject target, Hashtable args) { LaunchToward(target, args, "TranslateToward", KindTranslate, KeyPlace); }
    public static void ResizeToward(GameObject target, Vector3 scale, float duration) { ResizeToward(target, BuildTable(KeyResize, scale, KeyDuration, duration)); }
    public static void ResizeToward(GameObject target, Hashtable args) { LaunchToward(target, args, "ResizeToward", KindResize, KeyResize); }
    public static void TurnToward(GameObject target, Vector3 rotation, float duration) { TurnToward(target, BuildTable(KeyOrientation, rotation, KeyDuration, duration)); }
    public static void TurnToward(GameObject target, Hashtable args) { LaunchToward(target, args, "TurnToward", KindTurn, KeyOrientation); }

    static void LaunchToward(GameObject target, Hashtable args, string operation, string kind, string key)
    {
        if (!Prepare(target, ref args, operation))
            return;
        CopyTransformTarget(args, key);
        Launch(target, args, kind, ModeToward);
    }

    public static void TranslateOffset(GameObject target, Vector3 amount, float duration) { TranslateOffset(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void TranslateOffset(GameObject target, Hashtable args) { LaunchBy(target, args, "TranslateOffset", KindTranslate, ModeOffset); }
    public static void TranslateRelative(GameObject target, Vector3 amount, float duration) { TranslateRelative(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void TranslateRelative(GameObject target, Hashtable args) { LaunchBy(target, args, "TranslateRelative", KindTranslate, ModeRelative); }
    public static void ResizeOffset(GameObject target, Vector3 amount, float duration) { ResizeOffset(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void ResizeOffset(GameObject target, Hashtable args) { LaunchBy(target, args, "ResizeOffset", KindResize, ModeOffset); }
    public static void ResizeRelative(GameObject target, Vector3 amount, float duration) { ResizeRelative(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void ResizeRelative(GameObject target, Hashtable args) { LaunchBy(target, args, "ResizeRelative", KindResize, ModeRelative); }
    public static void TurnOffset(GameObject target, Vector3 amount, float duration) { TurnOffset(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void TurnOffset(GameObject target, Hashtable args) { LaunchBy(target, args, "TurnOffset", KindTurn, ModeOffset); }
    public static void TurnRelative(GameObject target, Vector3 amount, float duration) { TurnRelative(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void TurnRelative(GameObject target, Hashtable args) { LaunchBy(target, args, "TurnRelative", KindTurn, ModeRelative); }

    static void LaunchBy(GameObject target, Hashtable args, string operation, string kind, string mode)
    {
        if (Prepare(target, ref args, operation))
            Launch(target, args, kind, mode);
    }

    public static void TranslateFrom(GameObject target, Vector3 position, float duration) { TranslateFrom(target, BuildTable(KeyPlace, position, KeyDuration, duration)); }
    public static void TranslateFrom(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "TranslateFrom"))
            return;
        try
        {
            Transform t = target.transform;
            bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
            if (args.Contains(KeyWaypoints))
            {
                Vector3[] points = WaypointsIn(args);
                if (points.Length == 0)
                {
                    Debug.LogError(WaypointsTooShortError);
                    return;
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
                Vector3 start = current;
                if (args.Contains(KeyPlace))
                {
                    object value = args[KeyPlace];
                    if (value is Transform) start = ((Transform)value).position;
                    else if (value is Vector3) start = (Vector3)value;
                }
                else
                    start = WithParts(args, start);
                SetPosition(t, local, start);
                args[KeyPlace] = current;
            }
            Launch(target, args, KindTranslate, ModeToward);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("TranslateFrom", target, error);
        }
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

    public static void ResizeFrom(GameObject target, Vector3 scale, float duration) { ResizeFrom(target, BuildTable(KeyResize, scale, KeyDuration, duration)); }
    public static void ResizeFrom(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "ResizeFrom"))
            return;
        try
        {
            Transform t = target.transform;
            Vector3 current = t.localScale, start = current;
            if (args.Contains(KeyResize))
            {
                object value = args[KeyResize];
                if (value is Transform) start = ((Transform)value).localScale;
                else if (value is Vector3) start = (Vector3)value;
            }
            else
                start = WithParts(args, start);
            t.localScale = start;
            args[KeyResize] = current;
            Launch(target, args, KindResize, ModeToward);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("ResizeFrom", target, error);
        }
    }

    public static void TurnFrom(GameObject target, Vector3 rotation, float duration) { TurnFrom(target, BuildTable(KeyOrientation, rotation, KeyDuration, duration)); }
    public static void TurnFrom(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "TurnFrom"))
            return;
        try
        {
            Transform t = target.transform;
            bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
            Vector3 current = local ? t.localEulerAngles : t.eulerAngles, start = current;
            if (args.Contains(KeyOrientation))
            {
                object value = args[KeyOrientation];
                if (value is Transform) start = ((Transform)value).eulerAngles;
                else if (value is Vector3) start = (Vector3)value;
            }
            else
                start = WithParts(args, start);
            if (local)
                t.localEulerAngles = start;
            else
                t.eulerAngles = start;
            args[KeyOrientation] = current;
            Launch(target, args, KindTurn, ModeToward);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("TurnFrom", target, error);
        }
    }

    // ---- Face, jitter and kick. ----

    public static void FaceFrom(GameObject target, Vector3 point, float duration) { FaceFrom(target, BuildTable(KeyFaceTarget, point, KeyDuration, duration)); }
    public static void FaceFrom(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "FaceFrom"))
            return;
        if (!args.Contains(KeyFaceTarget))
        {
            Debug.LogError(FaceTargetMissingError);
            return;
        }
        try
        {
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
            Launch(target, args, KindTurn, ModeToward);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("FaceFrom", target, error);
        }
    }

    public static void FaceToward(GameObject target, Vector3 point, float duration) { FaceToward(target, BuildTable(KeyFaceTarget, point, KeyDuration, duration)); }
    public static void FaceToward(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "FaceToward"))
            return;
        if (!args.Contains(KeyFaceTarget))
        {
            Debug.LogError(FaceTargetMissingError);
            return;
        }
        Transform face = args[KeyFaceTarget] as Transform;
        if (face != null)
        {
            args[KeyPlace] = face.position;
            args[KeyOrientation] = face.eulerAngles;
        }
        Launch(target, args, KindFace, ModeToward);
    }

    public static void JitterPlace(GameObject target, Vector3 amount, float duration) { JitterPlace(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void JitterPlace(GameObject target, Hashtable args) { LaunchBy(target, args, "JitterPlace", KindJitter, ModePlace); }
    public static void JitterResize(GameObject target, Vector3 amount, float duration) { JitterResize(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void JitterResize(GameObject target, Hashtable args) { LaunchBy(target, args, "JitterResize", KindJitter, ModeResize); }
    public static void JitterOrientation(GameObject target, Vector3 amount, float duration) { JitterOrientation(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void JitterOrientation(GameObject target, Hashtable args) { LaunchBy(target, args, "JitterOrientation", KindJitter, ModeOrientation); }

    public static void KickPlace(GameObject target, Vector3 amount, float duration) { KickPlace(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void KickPlace(GameObject target, Hashtable args) { LaunchKick(target, args, "KickPlace", ModePlace); }
    public static void KickOrientation(GameObject target, Vector3 amount, float duration) { KickOrientation(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void KickOrientation(GameObject target, Hashtable args) { LaunchKick(target, args, "KickOrientation", ModeOrientation); }
    public static void KickResize(GameObject target, Vector3 amount, float duration) { KickResize(target, BuildTable(KeyQuantity, amount, KeyDuration, duration)); }
    public static void KickResize(GameObject target, Hashtable args) { LaunchKick(target, args, "KickResize", ModeResize); }

    static void LaunchKick(GameObject target, Hashtable args, string operation, string mode)
    {
        if (!Prepare(target, ref args, operation))
            return;
        args[KeyCurve] = TweenCurve.Impulse;
        Launch(target, args, KindKick, mode);
    }

    // ---- The dispatch from kind and mode to capture and apply steps. ----

    // Prepares the start and end values for the tween's kind and mode and binds its apply step.
    // Names match exactly; a kind or mode that matches no row captures nothing. Kinds registered in
    // captureSteps are looked up when the name is none of the library's own.
    public void CaptureTargets()
    {
        if (kindName == null)
            return;
        System.Action capture = null, apply = null;
        switch (kindName)
        {
            case KindValueRamp:
                switch (modeName)
                {
                    case ModeScalar: capture = CaptureRampScalar; apply = ApplyRampScalar; break;
                    case ModeVectorTwo: capture = CaptureRampVectorTwo; apply = ApplyRampVectorTwo; break;
                    case ModeVectorThree: capture = CaptureRampVectorThree; apply = ApplyRampVectorThree; break;
                    case ModeTint: capture = CaptureRampTint; apply = ApplyRampTint; break;
                    case ModeRectangle: capture = CaptureRampRect; apply = ApplyRampRect; break;
                }
                break;
            case KindTint:
                if (modeName == ModeToward) { capture = CaptureTint; apply = ApplyTint; }
                break;
            case KindSound:
                if (modeName == ModeToward) { capture = CaptureSound; apply = ApplySound; }
                break;
            case KindTranslate:
                if (modeName == ModeToward && args.Contains(KeyWaypoints)) { capture = CapturePath; apply = ApplyPath; }
                else if (modeName == ModeToward) { capture = CaptureTranslateToward; apply = ApplyTranslateToward; }
                else if (modeName == ModeOffset || modeName == ModeRelative) { capture = CaptureTranslateOffset; apply = ApplyTranslateOffset; }
                break;
            case KindResize:
                switch (modeName)
                {
                    case ModeToward: capture = CaptureResizeToward; apply = ApplyResize; break;
                    case ModeRelative: capture = CaptureResizeRelative; apply = ApplyResize; break;
                    case ModeOffset: capture = CaptureResizeOffset; apply = ApplyResize; break;
                }
                break;
            case KindTurn:
                switch (modeName)
                {
                    case ModeToward: capture = CaptureTurnToward; apply = ApplyTurnToward; break;
                    case ModeOffset: capture = CaptureTurnOffset; apply = ApplyTurnOffset; break;
                    case ModeRelative: capture = CaptureTurnRelative; apply = ApplyTurnOffset; break;
                }
                break;
            case KindJitter:
                switch (modeName)
                {
                    case ModePlace: capture = CaptureJitterPlace; apply = ApplyJitterPlace; break;
                    case ModeResize: capture = CaptureJitterResize; apply = ApplyJitterResize; break;
                    case ModeOrientation: capture = CaptureJitterOrientation; apply = ApplyJitterOrientation; break;
                }
                break;
            case KindKick:
                switch (modeName)
                {
                    case ModePlace: capture = CaptureKickPlace; apply = ApplyKickPlace; break;
                    case ModeOrientation: capture = CaptureKickOrientation; apply = ApplyKickOrientation; break;
                    case ModeResize: capture = CaptureKickResize; apply = ApplyKickResize; break;
                }
                break;
            case KindFace:
                if (modeName == ModeToward) { capture = CaptureFace; apply = ApplyFace; }
                break;
            case KindSoundShot:
                capture = CaptureSoundShot; apply = ApplySoundShot;
                break;
            default:
                System.Action<Tweener> registered;
                if (captureSteps.TryGetValue(kindName, out registered))
                    registered(this);
                return;
        }
        if (capture == null)
            return;
        capture();
        if (refused)
            return;
        applyStep = apply;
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

    // ---- Capture steps of translate, resize and turn. ----

    Vector3 EaseVector(Vector3 from, Vector3 to)
    {
        return new Vector3(curveFunction(from.x, to.x, fraction), curveFunction(from.y, to.y, fraction), curveFunction(from.z, to.z, fraction));
    }

    void RateRule()
    {
        if (args.Contains(KeyRate))
            duration = Vector3.Distance(vec3Targets[0], vec3Targets[1]) / FloatIn(args, KeyRate);
    }

    // The end from a main key (a Transform's property or a Vector3; another type leaves the start),
    // or from the parts when the key is absent.
    Vector3 EndFrom(string key, Vector3 start, int property)
    {
        if (!args.Contains(key))
            return WithParts(args, start);
        object value = args[key];
        Transform other = value as Transform;
        if (other != null)
            return property == 0 ? other.position : property == 1 ? other.localScale : other.eulerAngles;
        if (value is Vector3)
            return (Vector3)value;
        return start;
    }

    void FaceAlongPathRule()
    {
        if (args.Contains(KeyFaceAlongPath) && BoolIn(args, KeyFaceAlongPath))
            args[KeyFaceTarget] = vec3Targets[1];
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

    public void CaptureTranslateToward()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = useLocal ? transform.localPosition : transform.position;
        vec3Targets[1] = EndFrom(KeyPlace, vec3Targets[1], 0);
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

    public void CaptureResizeToward()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = transform.localScale;
        vec3Targets[1] = EndFrom(KeyResize, vec3Targets[1], 1);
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

    public void CaptureTurnToward()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = vec3Targets[1] = useLocal ? transform.localEulerAngles : transform.eulerAngles;
        vec3Targets[1] = ShorterWay(vec3Targets[0], EndFrom(KeyOrientation, vec3Targets[1], 2));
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

    // ---- Path and face capture. ----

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

    // ---- Jitter and kick capture. ----

    Vector3 Amplitude()
    {
        return args.Contains(KeyQuantity) ? VectorIn(args, KeyQuantity) : WithParts(args, Vector3.zero);
    }

    public void CaptureJitterPlace()
    {
        vec3Targets = new Vector3[4];
        vec3Targets[0] = transform.position;
        vec3Targets[3] = transform.eulerAngles;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureJitterResize()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = transform.localScale;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureJitterOrientation()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = transform.eulerAngles;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureKickPlace()
    {
        vec3Targets = new Vector3[5];
        vec3Targets[4] = transform.eulerAngles;
        vec3Targets[0] = transform.position;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureKickOrientation()
    {
        vec3Targets = new Vector3[4];
        vec3Targets[0] = transform.eulerAngles;
        vec3Targets[1] = Amplitude();
    }

    public void CaptureKickResize()
    {
        vec3Targets = new Vector3[3];
        vec3Targets[0] = transform.localScale;
        vec3Targets[1] = Amplitude();
    }

    // ---- Apply steps of translate, path, resize, turn and face. ----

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
        preStep = transform.position;
        bool hold = args.Contains(KeyFaceTarget);
        Vector3 facing = Vector3.zero;
        if (hold)
        {
            facing = transform.eulerAngles;
            transform.eulerAngles = vec3Targets[4];
        }
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        transform.Translate(vec3Targets[2] - vec3Targets[3], (Space)moveSpace);
        vec3Targets[3] = vec3Targets[2];
        if (hold)
            transform.eulerAngles = facing;
        HandOffPosition();
    }

    public void ApplyResize()
    {
        vec3Targets[2] = EaseVector(vec3Targets[0], vec3Targets[1]);
        transform.localScale = vec3Targets[2];
        if (fraction == 1f)
            transform.localScale = vec3Targets[1];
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

    // ---- Apply steps of jitter and kick. ----

    Vector3 JitterOffset()
    {
        float d = 1f - fraction;
        Vector3 amplitude = vec3Targets[1];
        float x = Random.Range(-amplitude.x * d, amplitude.x * d);
        float y = Random.Range(-amplitude.y * d, amplitude.y * d);
        float z = Random.Range(-amplitude.z * d, amplitude.z * d);
        return new Vector3(x, y, z);
    }

    public void ApplyJitterPlace()
    {
        preStep = transform.position;
        bool hold = args.Contains(KeyFaceTarget);
        Vector3 facing = Vector3.zero;
        if (hold)
        {
            facing = transform.eulerAngles;
            transform.eulerAngles = vec3Targets[3];
        }
        transform.position = vec3Targets[0];
        vec3Targets[2] = JitterOffset();
        transform.Translate(vec3Targets[2], (Space)moveSpace);
        if (hold)
            transform.eulerAngles = facing;
        HandOffPosition();
    }

    public void ApplyJitterResize()
    {
        transform.localScale = vec3Targets[0];
        vec3Targets[2] = JitterOffset();
        transform.localScale += vec3Targets[2];
    }

    public void ApplyJitterOrientation()
    {
        preStep = transform.eulerAngles;
        transform.eulerAngles = vec3Targets[0];
        vec3Targets[2] = JitterOffset();
        transform.Rotate(vec3Targets[2], (Space)moveSpace);
        HandOffRotation();
    }

    void SignedImpulse()
    {
        Vector3 amplitude = vec3Targets[1];
        if (amplitude.x > 0f) vec3Targets[2].x = ImpulseWave(amplitude.x, fraction);
        else if (amplitude.x < 0f) vec3Targets[2].x = -ImpulseWave(Mathf.Abs(amplitude.x), fraction);
        if (amplitude.y > 0f) vec3Targets[2].y = ImpulseWave(amplitude.y, fraction);
        else if (amplitude.y < 0f) vec3Targets[2].y = -ImpulseWave(Mathf.Abs(amplitude.y), fraction);
        if (amplitude.z > 0f) vec3Targets[2].z = ImpulseWave(amplitude.z, fraction);
        else if (amplitude.z < 0f) vec3Targets[2].z = -ImpulseWave(Mathf.Abs(amplitude.z), fraction);
    }

    public void ApplyKickPlace()
    {
        preStep = transform.position;
        bool hold = args.Contains(KeyFaceTarget);
        Vector3 facing = Vector3.zero;
        if (hold)
        {
            facing = transform.eulerAngles;
            transform.eulerAngles = vec3Targets[4];
        }
        SignedImpulse();
        transform.Translate(vec3Targets[2] - vec3Targets[3], (Space)moveSpace);
        vec3Targets[3] = vec3Targets[2];
        if (hold)
            transform.eulerAngles = facing;
        HandOffPosition();
    }

    public void ApplyKickOrientation()
    {
        preStep = transform.eulerAngles;
        SignedImpulse();
        transform.Rotate(vec3Targets[2] - vec3Targets[3], (Space)moveSpace);
        vec3Targets[3] = vec3Targets[2];
        HandOffRotation();
    }

    public void ApplyKickResize()
    {
        SignedImpulse();
        transform.localScale = vec3Targets[0] + vec3Targets[2];
    }

    // ---- Per-frame follow operations. ----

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

    public static void OpacityFollow(GameObject target, float opacity, float duration) { OpacityFollow(target, BuildTable(KeyOpacity, opacity, KeyDuration, duration)); }
    public static void OpacityFollow(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "OpacityFollow"))
            return;
        if (args.Contains(KeyOpacity))
            args[KeyAlphaPart] = args[KeyOpacity];
        TintFollow(target, args);
    }

    public static void TintFollow(GameObject target, Color tint, float duration) { TintFollow(target, BuildTable(KeyTint, tint, KeyDuration, duration)); }
    public static void TintFollow(GameObject target, Hashtable args)
    {
        if (!PrepareToRead(target, ref args, "TintFollow"))
            return;
        try
        {
            if (FlagIn(args, KeyWithChildren, true))
                foreach (Transform child in target.transform)
                    TintFollow(child.gameObject, args);
            float time = FollowTime(args, false);
            Color start = ReadMainColor(target);
            Color goal = WithChannels(args, start);
            WriteMainColor(target, new Color(Smooth(start.r, goal.r, time), Smooth(start.g, goal.g, time),
                                             Smooth(start.b, goal.b, time), Smooth(start.a, goal.a, time)));
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("TintFollow", target, error);
        }
    }

    public static void SoundFollow(GameObject target, float loudness, float pitchFactor, float duration)
    {
        SoundFollow(target, BuildTable(KeyLoudness, loudness, KeyPitchFactor, pitchFactor, KeyDuration, duration));
    }
    public static void SoundFollow(GameObject target, Hashtable args)
    {
        if (!PrepareToRead(target, ref args, "SoundFollow"))
            return;
        try
        {
            float time = FollowTime(args, false);
            AudioSource source = SourceFor(target, args);
            if (source == null)
                return;
            float volume = source.volume, pitch = source.pitch;
            float goalVolume = args.Contains(KeyLoudness) ? FloatIn(args, KeyLoudness) : volume;
            float goalPitch = args.Contains(KeyPitchFactor) ? FloatIn(args, KeyPitchFactor) : pitch;
            volume = SmoothAngle(volume, goalVolume, time);
            pitch = SmoothAngle(pitch, goalPitch, time);
            source.volume = volume;
            source.pitch = pitch;
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("SoundFollow", target, error);
        }
    }

    public static void TurnFollow(GameObject target, Vector3 orientation, float duration) { TurnFollow(target, BuildTable(KeyOrientation, orientation, KeyDuration, duration)); }
    public static void TurnFollow(GameObject target, Hashtable args)
    {
        if (!PrepareToRead(target, ref args, "TurnFollow"))
            return;
        try
        {
            Transform t = target.transform;
            Vector3 saved = t.eulerAngles;
            float time = FollowTime(args, false);
            bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
            Vector3 start = local ? t.localEulerAngles : saved;
            Vector3 goal = Vector3.zero;
            if (args.Contains(KeyOrientation))
            {
                object value = args[KeyOrientation];
                if (value is Transform) goal = ((Transform)value).eulerAngles;
                else if (value is Vector3) goal = (Vector3)value;
            }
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
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("TurnFollow", target, error);
        }
    }

    public static void ResizeFollow(GameObject target, Vector3 scale, float duration) { ResizeFollow(target, BuildTable(KeyResize, scale, KeyDuration, duration)); }
    public static void ResizeFollow(GameObject target, Hashtable args)
    {
        if (!PrepareToRead(target, ref args, "ResizeFollow"))
            return;
        try
        {
            Transform t = target.transform;
            float time = FollowTime(args, false);
            Vector3 start = t.localScale, goal = start;
            if (args.Contains(KeyResize))
            {
                object value = args[KeyResize];
                if (value is Transform) goal = ((Transform)value).localScale;
                else if (value is Vector3) goal = (Vector3)value;
            }
            else
                goal = WithParts(args, goal);
            t.localScale = SmoothVector(start, goal, time);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("ResizeFollow", target, error);
        }
    }

    public static void TranslateFollow(GameObject target, Vector3 position, float duration) { TranslateFollow(target, BuildTable(KeyPlace, position, KeyDuration, duration)); }
    public static void TranslateFollow(GameObject target, Hashtable args)
    {
        if (!Prepare(target, ref args, "TranslateFollow"))
            return;
        try
        {
            Transform t = target.transform;
            Vector3 saved = t.position;
            float time = FollowTime(args, false);
            bool local = FlagIn(args, KeyLocalCoords, TweenDefaults.localCoords);
            Vector3 start = local ? t.localPosition : saved, goal = start;
            if (args.Contains(KeyPlace))
            {
                object value = args[KeyPlace];
                if (value is Transform) goal = ((Transform)value).position;
                else if (value is Vector3) goal = (Vector3)value;
            }
            else
                goal = WithParts(args, goal);
            Vector3 result = SmoothVector(start, goal, time);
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
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("TranslateFollow", target, error);
        }
    }

    public static void FaceFollow(GameObject target, Vector3 point, float duration) { FaceFollow(target, BuildTable(KeyFaceTarget, point, KeyDuration, duration)); }
    public static void FaceFollow(GameObject target, Hashtable args)
    {
        if (!PrepareToRead(target, ref args, "FaceFollow"))
            return;
        try
        {
            Transform t = target.transform;
            float time = FollowTime(args, true);
            Vector3 start = t.eulerAngles;
            if (!args.Contains(KeyFaceTarget))
            {
                Debug.LogError(FaceTargetMissingError);
                return;
            }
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
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType("FaceFollow", target, error);
        }
    }
}
