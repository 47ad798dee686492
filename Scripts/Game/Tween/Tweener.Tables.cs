using System.Collections;
using TalmarEngine;

// The argument tables: their keys and the kind and mode names, building and normalizing a table,
// and the typed reads of its values.
public partial class Tweener
{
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
    public const string KindResize = KeyResize;
    public const string KindTurn = "turn";
    public const string KindFace = "face";
    public const string KindTint = KeyTint;
    public const string KindSound = "sound";

    // The keys the kinds read; the kind and mode names that are also keys share the key's text.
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

    // ---- Typed reads of table values: a value of another type names its key in the error. ----

    static System.InvalidCastException WrongType(string key, string what)
    {
        return new System.InvalidCastException("argument \"" + key + "\" must be " + what);
    }

    static T ValueIn<T>(Hashtable table, string key, string what)
    {
        object value = table[key];
        if (value is T)
            return (T)value;
        throw WrongType(key, what);
    }

    static float FloatIn(Hashtable table, string key) { return ValueIn<float>(table, key, "a number"); }
    static bool BoolIn(Hashtable table, string key) { return ValueIn<bool>(table, key, "true or false"); }
    static Vector3 VectorIn(Hashtable table, string key) { return ValueIn<Vector3>(table, key, "a Vector3"); }
    static Color ColorIn(Hashtable table, string key) { return ValueIn<Color>(table, key, "a Color"); }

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

    // The property of a Transform that stands for it under a key.
    enum TransformPart { Position, Scale, Angles }

    static Vector3 PartOf(Transform t, TransformPart part)
    {
        return part == TransformPart.Position ? t.position : part == TransformPart.Scale ? t.localScale : t.eulerAngles;
    }

    // The vector an operation takes from its key: a Transform's property or a Vector3 (a value of
    // another type leaves the fallback); without the key, the fallback with the parts given.
    static Vector3 VectorUnder(Hashtable args, string key, Vector3 fallback, TransformPart part)
    {
        if (!args.Contains(key))
            return WithParts(args, fallback);
        object value = args[key];
        if (value is Transform)
            return PartOf((Transform)value, part);
        if (value is Vector3)
            return (Vector3)value;
        return fallback;
    }
}
