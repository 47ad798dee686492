using System.Collections;
using TalmarEngine;

// The launch path. Every public operation of the table form, launching a tween or following a
// value, is a row of the operation table below and goes through Run: the caller's table is
// normalized (a follow operation that only reads it takes a normalized one as it is), the row's
// step readies it or does the whole operation, and the row's kind and mode are launched; a value
// of the wrong type under a key logs one line naming the operation and starts nothing. The short
// forms build the table from their value (under the row's key) and duration.
public partial class Tweener
{
    const string IdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678";

    // Readies the caller's normalized table for the launch, or does the whole operation (a row
    // without a kind); false when nothing is to launch (the step has said why).
    delegate bool TableStep(GameObject target, Hashtable args, TableOperation op);

    // A row of the operation table: the operation's name (in error lines), the key its short form
    // gives its value under, the kind and mode it launches (no kind: the step is the whole
    // operation), whether it only reads the caller's table, and the step that readies the table.
    sealed class TableOperation
    {
        public readonly string name, valueKey, kind, mode;
        public readonly bool readsOnly;
        public readonly TableStep step;

        public TableOperation(string name, string valueKey, string kind, string mode, TableStep step, bool readsOnly)
        {
            this.name = name;
            this.valueKey = valueKey;
            this.kind = kind;
            this.mode = mode;
            this.step = step;
            this.readsOnly = readsOnly;
        }
    }

    static TableOperation Launcher(string name, string valueKey, string kind, string mode, TableStep step)
    {
        return new TableOperation(name, valueKey, kind, mode, step, false);
    }

    static TableOperation Follower(string name, string valueKey, TableStep step, bool readsOnly)
    {
        return new TableOperation(name, valueKey, null, null, step, readsOnly);
    }

    // ---- The operation table. ----

    // Tint, opacity and sound (the opacity forms are the tint forms with the alpha under "opacity"),
    // and value ramps (their mode follows from the origin's type, so their step launches them).
    static readonly TableOperation
        TintFromOp = Launcher("TintFrom", KeyTint, KindTint, ModeToward, ReadyTintFrom),
        TintTowardOp = Launcher("TintToward", KeyTint, KindTint, ModeToward, ReadyTintToward),
        OpacityFromOp = Launcher("TintFrom", KeyOpacity, KindTint, ModeToward, ReadyTintFrom),
        OpacityTowardOp = Launcher("TintToward", KeyOpacity, KindTint, ModeToward, ReadyTintToward),
        SoundFromOp = Launcher("SoundFrom", null, KindSound, ModeToward, ReadySoundFrom),
        SoundTowardOp = Launcher("SoundToward", null, KindSound, ModeToward, ReadySoundToward),
        PlaySoundShotOp = Launcher("PlaySoundShot", null, KindSoundShot, null, null),
        RampValueOp = new TableOperation("RampValue", null, null, null, LaunchRamp, false);

    // Translate, resize and turn: toward a value or a transform, by an offset or relative amount,
    // and from a value back to where the object is; face a point or a transform.
    static readonly TableOperation
        TranslateTowardOp = Launcher("TranslateToward", KeyPlace, KindTranslate, ModeToward, CopyTarget),
        ResizeTowardOp = Launcher("ResizeToward", KeyResize, KindResize, ModeToward, CopyTarget),
        TurnTowardOp = Launcher("TurnToward", KeyOrientation, KindTurn, ModeToward, CopyTarget),
        TranslateOffsetOp = Launcher("TranslateOffset", KeyQuantity, KindTranslate, ModeOffset, null),
        TranslateRelativeOp = Launcher("TranslateRelative", KeyQuantity, KindTranslate, ModeRelative, null),
        ResizeOffsetOp = Launcher("ResizeOffset", KeyQuantity, KindResize, ModeOffset, null),
        ResizeRelativeOp = Launcher("ResizeRelative", KeyQuantity, KindResize, ModeRelative, null),
        TurnOffsetOp = Launcher("TurnOffset", KeyQuantity, KindTurn, ModeOffset, null),
        TurnRelativeOp = Launcher("TurnRelative", KeyQuantity, KindTurn, ModeRelative, null),
        TranslateFromOp = Launcher("TranslateFrom", KeyPlace, KindTranslate, ModeToward, ReadyTranslateFrom),
        ResizeFromOp = Launcher("ResizeFrom", KeyResize, KindResize, ModeToward, ReadyResizeFrom),
        TurnFromOp = Launcher("TurnFrom", KeyOrientation, KindTurn, ModeToward, ReadyTurnFrom),
        FaceFromOp = Launcher("FaceFrom", KeyFaceTarget, KindTurn, ModeToward, ReadyFaceFrom),
        FaceTowardOp = Launcher("FaceToward", KeyFaceTarget, KindFace, ModeToward, ReadyFaceToward);

    // Jitter and kick (the kicks move by the impulse, not by a curve).
    static readonly TableOperation
        JitterPlaceOp = Launcher("JitterPlace", KeyQuantity, KindJitter, ModePlace, null),
        JitterResizeOp = Launcher("JitterResize", KeyQuantity, KindJitter, ModeResize, null),
        JitterOrientationOp = Launcher("JitterOrientation", KeyQuantity, KindJitter, ModeOrientation, null),
        KickPlaceOp = Launcher("KickPlace", KeyQuantity, KindKick, ModePlace, ImpulseCurve),
        KickOrientationOp = Launcher("KickOrientation", KeyQuantity, KindKick, ModeOrientation, ImpulseCurve),
        KickResizeOp = Launcher("KickResize", KeyQuantity, KindKick, ModeResize, ImpulseCurve);

    // The follow operations: one smoothing step toward the value per call, without a tween. Those
    // that write into the table (OpacityFollow, TranslateFollow) take a normalized copy.
    static readonly TableOperation
        OpacityFollowOp = Follower("OpacityFollow", KeyOpacity, FollowOpacity, false),
        TintFollowOp = Follower("TintFollow", KeyTint, FollowTint, true),
        SoundFollowOp = Follower("SoundFollow", null, FollowSound, true),
        TurnFollowOp = Follower("TurnFollow", KeyOrientation, FollowTurn, true),
        ResizeFollowOp = Follower("ResizeFollow", KeyResize, FollowResize, true),
        TranslateFollowOp = Follower("TranslateFollow", KeyPlace, FollowTranslate, false),
        FaceFollowOp = Follower("FaceFollow", KeyFaceTarget, FollowFace, true);

    // ---- The path. ----

    static void Run(GameObject target, Hashtable args, TableOperation op)
    {
        bool prepared = op.readsOnly ? PrepareToRead(target, ref args, op.name) : Prepare(target, ref args, op.name);
        if (!prepared)
            return;
        try
        {
            if ((op.step == null || op.step(target, args, op)) && op.kind != null)
                Launch(target, args, op.kind, op.mode);
        }
        catch (System.InvalidCastException error)
        {
            LogWrongType(op.name, target, error);
        }
    }

    // The short form: the value under the row's key, and the duration.
    static void Run(GameObject target, object value, float duration, TableOperation op)
    {
        Run(target, BuildTable(op.valueKey, value, KeyDuration, duration), op);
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

    // The toward operations: a Transform under the main key gives all three main keys its values
    // at launch, so the tween goes where that transform was.
    static bool CopyTarget(GameObject target, Hashtable args, TableOperation op)
    {
        Transform source = args.Contains(op.valueKey) ? args[op.valueKey] as Transform : null;
        if (source == null || args[op.valueKey].GetType() != typeof(Transform))
            return true;
        args[KeyPlace] = source.position;
        args[KeyOrientation] = source.eulerAngles;
        args[KeyResize] = source.localScale;
        return true;
    }

    static bool ImpulseCurve(GameObject target, Hashtable args, TableOperation op)
    {
        args[KeyCurve] = TweenCurve.Impulse;
        return true;
    }
}
