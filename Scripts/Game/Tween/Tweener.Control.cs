using System.Collections;
using TalmarEngine;

// Control of running tweens: suspend, thaw, halt and count them on an object (and its children),
// or everywhere, optionally of one kind and mode (a type is a prefix of kind + mode, in any
// letter case).
public partial class Tweener
{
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
}
