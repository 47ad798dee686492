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
[ContractShell]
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

    // The capture step of each kind, by kind name; the kinds register theirs here.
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

    // Prepares the start and end values through the capture step of the tween's kind.
    public void CaptureTargets()
    {
        System.Action<Tweener> capture;
        if (kindName != null && captureSteps.TryGetValue(kindName, out capture))
            capture(this);
    }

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

    // Tint, opacity and overlay fades.
    public static void OverlayOpacityFrom(float amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityFrom"); }
    public static void OverlayOpacityFrom(Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityFrom"); }
    public static void OverlayOpacityToward(float amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityToward"); }
    public static void OverlayOpacityToward(Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityToward"); }
    public static void OpacityFrom(GameObject target, float alpha, float duration) { ContractShellAttribute.NotBuilt("Tweener.OpacityFrom"); }
    public static void OpacityFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OpacityFrom"); }
    public static void OpacityToward(GameObject target, float alpha, float duration) { ContractShellAttribute.NotBuilt("Tweener.OpacityToward"); }
    public static void OpacityToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OpacityToward"); }
    public static void TintFrom(GameObject target, Color color, float duration) { ContractShellAttribute.NotBuilt("Tweener.TintFrom"); }
    public static void TintFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TintFrom"); }
    public static void TintToward(GameObject target, Color color, float duration) { ContractShellAttribute.NotBuilt("Tweener.TintToward"); }
    public static void TintToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TintToward"); }
    public void CaptureTint() { ContractShellAttribute.NotBuilt("Tweener.CaptureTint"); }

    // Sound.
    public static void SoundFrom(GameObject target, float volume, float pitch, float duration) { ContractShellAttribute.NotBuilt("Tweener.SoundFrom"); }
    public static void SoundFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.SoundFrom"); }
    public static void SoundToward(GameObject target, float volume, float pitch, float duration) { ContractShellAttribute.NotBuilt("Tweener.SoundToward"); }
    public static void SoundToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.SoundToward"); }
    public static void PlaySoundShot(GameObject target, AudioClip clip, float delay) { ContractShellAttribute.NotBuilt("Tweener.PlaySoundShot"); }
    public static void PlaySoundShot(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.PlaySoundShot"); }

    // Value ramps.
    public static void RampValue(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.RampValue"); }
    public void CaptureRampVectorTwo() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampVectorTwo"); }
    public void CaptureRampVectorThree() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampVectorThree"); }
    public void CaptureRampRect() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampRect"); }
    public void CaptureRampScalar() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampScalar"); }
    public void CaptureRampTint() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampTint"); }

    // Translate, resize and turn.
    public static void TranslateToward(GameObject target, Vector3 position, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateToward"); }
    public static void TranslateToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateToward"); }
    public static void TranslateFrom(GameObject target, Vector3 position, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateFrom"); }
    public static void TranslateFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateFrom"); }
    public static void TranslateOffset(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateOffset"); }
    public static void TranslateOffset(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateOffset"); }
    public static void TranslateRelative(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateRelative"); }
    public static void TranslateRelative(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateRelative"); }
    public static void ResizeToward(GameObject target, Vector3 scale, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeToward"); }
    public static void ResizeToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeToward"); }
    public static void ResizeFrom(GameObject target, Vector3 scale, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeFrom"); }
    public static void ResizeFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeFrom"); }
    public static void ResizeOffset(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeOffset"); }
    public static void ResizeOffset(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeOffset"); }
    public static void ResizeRelative(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeRelative"); }
    public static void ResizeRelative(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeRelative"); }
    public static void TurnToward(GameObject target, Vector3 rotation, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnToward"); }
    public static void TurnToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnToward"); }
    public static void TurnFrom(GameObject target, Vector3 rotation, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnFrom"); }
    public static void TurnFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnFrom"); }
    public static void TurnOffset(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnOffset"); }
    public static void TurnOffset(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnOffset"); }
    public static void TurnRelative(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnRelative"); }
    public static void TurnRelative(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnRelative"); }

    // Face, jitter and kick.
    public static void FaceFrom(GameObject target, Vector3 point, float duration) { ContractShellAttribute.NotBuilt("Tweener.FaceFrom"); }
    public static void FaceFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.FaceFrom"); }
    public static void FaceToward(GameObject target, Vector3 point, float duration) { ContractShellAttribute.NotBuilt("Tweener.FaceToward"); }
    public static void FaceToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.FaceToward"); }
    public static void JitterPlace(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.JitterPlace"); }
    public static void JitterPlace(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.JitterPlace"); }
    public static void JitterResize(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.JitterResize"); }
    public static void JitterResize(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.JitterResize"); }
    public static void JitterOrientation(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.JitterOrientation"); }
    public static void JitterOrientation(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.JitterOrientation"); }
    public static void KickPlace(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.KickPlace"); }
    public static void KickPlace(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.KickPlace"); }
    public static void KickOrientation(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.KickOrientation"); }
    public static void KickOrientation(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.KickOrientation"); }
    public static void KickResize(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.KickResize"); }
    public static void KickResize(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.KickResize"); }

    // Per-frame follow operations.
    public static void OpacityFollow(GameObject target, float opacity, float duration) { ContractShellAttribute.NotBuilt("Tweener.OpacityFollow"); }
    public static void OpacityFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OpacityFollow"); }
    public static void TintFollow(GameObject target, Color tint, float duration) { ContractShellAttribute.NotBuilt("Tweener.TintFollow"); }
    public static void TintFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TintFollow"); }
    public static void SoundFollow(GameObject target, float loudness, float pitchFactor, float duration) { ContractShellAttribute.NotBuilt("Tweener.SoundFollow"); }
    public static void SoundFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.SoundFollow"); }
    public static void TurnFollow(GameObject target, Vector3 orientation, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnFollow"); }
    public static void TurnFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnFollow"); }
    public static void ResizeFollow(GameObject target, Vector3 scale, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeFollow"); }
    public static void ResizeFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeFollow"); }
    public static void TranslateFollow(GameObject target, Vector3 position, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateFollow"); }
    public static void TranslateFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateFollow"); }
    public static void FaceFollow(GameObject target, Vector3 point, float duration) { ContractShellAttribute.NotBuilt("Tweener.FaceFollow"); }
    public static void FaceFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.FaceFollow"); }
}
