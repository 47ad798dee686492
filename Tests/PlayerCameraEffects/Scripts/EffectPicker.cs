using System;
using TalmarEngine;

// Switches on the camera effects that CAMERA_EFFECTS_UNDER_TEST names (a comma-separated list of
// "<Class>" or "<Class>#<n>", the n-th component of that class on the camera, from 0; "all" for
// every one), before the camera's first frame. The effects themselves are scene data, all off.
public class EffectPicker : MonoBehaviour
{
    void Awake()
    {
        string wanted = Environment.GetEnvironmentVariable("CAMERA_EFFECTS_UNDER_TEST") ?? "";
        string[] names = wanted.Split(new[] { ',' }, StringSplitOptions.RemoveEmptyEntries);
        var seen = new System.Collections.Generic.Dictionary<string, int>();
        foreach (Component component in GetComponents(typeof(MonoBehaviour)))
        {
            if (component == this)
                continue;
            string kind = component.GetType().Name;
            int index = seen.ContainsKey(kind) ? seen[kind] : 0;
            seen[kind] = index + 1;
            bool on = wanted == "all" || Array.IndexOf(names, kind + "#" + index) >= 0 ||
                      (index == 0 && Array.IndexOf(names, kind) >= 0);
            ((Behaviour)component).enabled = on;
            if (on)
                Debug.Log("EffectPicker: " + kind + "#" + index + " on");
        }
    }
}
