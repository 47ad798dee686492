using TalmarEngine;

// The transitions of one control or panel, with the copies between slots and between sets.
[System.Serializable]
public class TransitionSet
{
    public VexTransition[] list;

    public TransitionSet(VexTransition[] list) { this.list = list; }
    public TransitionSet() { list = new VexTransition[0]; }

    // Copies one slot's elements into every other slot; without force, slots edited by hand and
    // an empty source are left alone.
    public void CopyToOthers(int sourceIndex, bool force)
    {
        if (list == null || sourceIndex < 0 || sourceIndex >= list.Length)
            return;
        VexTransition source = list[sourceIndex];
        if (source == null)
            return;
        if (!force && (source.kinds == null || source.kinds.Length == 0))
            return;
        for (int i = 0; i < list.Length; i++)
            if (i != sourceIndex && list[i] != null && (force || !list[i].edited))
                list[i].CopyFrom(source);
    }

    public void CopyToOthers(int sourceIndex) { CopyToOthers(sourceIndex, false); }
    public void ForceCopyToOthers(int sourceIndex) { CopyToOthers(sourceIndex, true); }

    public void MarkAllEdited()
    {
        if (list == null)
            return;
        for (int i = 0; i < list.Length; i++)
            if (list[i] != null)
                list[i].edited = true;
    }

    public string[] GetNames()
    {
        if (list == null)
            return null;
        string[] names = new string[list.Length];
        for (int i = 0; i < list.Length; i++)
            names[i] = list[i] != null ? list[i].name : null;
        return names;
    }

    // The target's transitions take this set's elements, place by place.
    public void CopyTo(TransitionSet target, bool copyEdited = false)
    {
        if (target == null || target.list == null || list == null)
            return;
        int count = System.Math.Min(list.Length, target.list.Length);
        for (int i = 0; i < count; i++)
        {
            if (target.list[i] == null || list[i] == null)
                continue;
            target.list[i].CopyFrom(list[i]);
            if (copyEdited)
                target.list[i].edited = list[i].edited;
        }
    }

    // The target gets fresh transitions with this set's names and elements, but none of its
    // subjects, running animations or listeners.
    public void CloneInto(TransitionSet target, bool copyEdited = false)
    {
        if (target == null || target.list == null || list == null)
            return;
        target.list = new VexTransition[list.Length];
        for (int i = 0; i < list.Length; i++)
            target.list[i] = new VexTransition(list[i] != null ? list[i].name : null);
        CopyTo(target, copyEdited);
    }
}
