using TalmarEngine;

// A named set of property animations started together on a subject (and, for the colour kinds,
// on further subjects), with completion listeners. It keeps a link to every animation it started
// and learns from each one when it ends.
[System.Serializable]
public class VexTransition
{
    // Between an element's index and its kind in the element labels.
    public const string LabelSeparator = " - ";

    public string name;
    public VexAnimation.ANIM_TYPE[] kinds = new VexAnimation.ANIM_TYPE[0];
    public AnimSettings[] settings = new AnimSettings[0];
    [System.NonSerialized] public GameObject subject;
    [System.NonSerialized] public VexLinkedList<LinkNode<GameObject>> extraSubjects = new VexLinkedList<LinkNode<GameObject>>();
    [System.NonSerialized] public VexLinkedList<LinkNode<VexAnimation>> running;
    [System.NonSerialized] public VexLinkedList<LinkNode<VexAnimation>> spareLinks = new VexLinkedList<LinkNode<VexAnimation>>();
    [System.NonSerialized] public TransitionDelegate completedHandler;
    public bool edited;
    [System.NonSerialized] public bool ending;

    public VexTransition(string name) { this.name = name; }

    public void AddCompletedHandler(TransitionDelegate handler) { completedHandler += handler; }
    public void RemoveCompletedHandler(TransitionDelegate handler) { completedHandler -= handler; }

    public GameObject GetSubject() { return subject; }
    public void SetSubject(GameObject value) { subject = value; }
    public VexLinkedList<LinkNode<GameObject>> GetExtraSubjects() { return extraSubjects; }

    public void AddSubject(GameObject value)
    {
        if (extraSubjects == null)
            extraSubjects = new VexLinkedList<LinkNode<GameObject>>();
        extraSubjects.Add(new LinkNode<GameObject>(value));
    }

    // Removes the first further subject that is the object (a destroyed one counts as null).
    public void RemoveSubject(object value)
    {
        if (extraSubjects == null)
            return;
        GameObject wanted = value as GameObject;
        if (value != null && wanted == null)
            return;
        for (LinkNode<GameObject> link = extraSubjects.First; link != null; link = link.Next)
        {
            if (link.value == wanted)
            {
                extraSubjects.Remove(link);
                return;
            }
        }
    }

    // Starts every element, after stopping what an earlier run left running.
    public void Run()
    {
        if (subject == null && (extraSubjects == null || extraSubjects.Count == 0))
            return;
        Halt();
        AnimationRunner.Instance.StartTransitionAnims(this);
        if (running == null || running.Count == 0)
            NotifyComplete();
    }

    // Stops every running animation at its end value, then tells the listeners once.
    public void Complete() { StopRunning(true, false); }

    // Stops every running animation: the relative ones jump to their end value, the others stay
    // where they stand. The listeners are told once.
    public void Halt() { StopRunning(false, true); }

    void StopRunning(bool allToEnd, bool keepCursor)
    {
        if (running == null || running.Count == 0)
            return;
        LinkNode<VexAnimation> cursor = running.Current;
        ending = true;
        // Each link leaves the list before its animation is stopped, so that whatever the stop
        // runs cannot make the walk visit a link twice.
        while (running.First != null)
        {
            LinkNode<VexAnimation> link = running.First;
            VexAnimation anim = link.value;
            Release(link);
            if (anim == null || anim.data != link)
                continue;
            anim.CompletedHandler = null;
            AnimationRunner.Instance.StopAnimation(anim, allToEnd || anim.mode == VexAnimation.VALUE_MODE.Relative);
        }
        ending = false;
        if (keepCursor)
            running.Current = cursor;
        NotifyComplete();
    }

    void Release(LinkNode<VexAnimation> link)
    {
        running.Remove(link);
        link.value = null;
        if (spareLinks == null)
            spareLinks = new VexLinkedList<LinkNode<VexAnimation>>();
        spareLinks.Add(link);
    }

    public void PauseRunning() { SetPaused(true); }
    public void ResumeRunning() { SetPaused(false); }

    void SetPaused(bool paused)
    {
        if (running == null)
            return;
        ListWalker<LinkNode<VexAnimation>> walker = running.GetWalker();
        for (LinkNode<VexAnimation> link = walker.Current; link != null; link = walker.Advance() ? walker.Current : null)
        {
            VexAnimation anim = Animation(link);
            if (anim != null)
                anim.Paused = paused;
        }
        walker.Release();
    }

    // The animation a link holds while that animation still belongs to this transition: one taken
    // out of the runner without notice (ClearAll) may already run for someone else.
    static VexAnimation Animation(LinkNode<VexAnimation> link)
    {
        VexAnimation anim = link.value;
        return anim != null && anim.data == link ? anim : null;
    }

    // True while an animation of a timed element runs; endless ones do not count.
    public bool IsRunning()
    {
        if (running == null)
            return false;
        for (LinkNode<VexAnimation> link = running.First; link != null; link = link.Next)
        {
            VexAnimation anim = Animation(link);
            if (anim != null && anim.Duration > 0f)
                return true;
        }
        return false;
    }

    public bool HasRunning() { return running != null && running.Count > 0; }

    public void NotifyComplete()
    {
        if (!ending && completedHandler != null)
            completedHandler(this);
    }

    public LinkNode<VexAnimation> NewLink()
    {
        if (running == null)
            running = new VexLinkedList<LinkNode<VexAnimation>>();
        if (spareLinks == null)
            spareLinks = new VexLinkedList<LinkNode<VexAnimation>>();
        LinkNode<VexAnimation> link = spareLinks.First;
        if (link != null)
            spareLinks.Remove(link);
        else
            link = new LinkNode<VexAnimation>(null);
        running.Add(link);
        return link;
    }

    // An animation of this transition ended: its link goes back to the spares, and the listeners
    // are told when no timed animation is left running.
    public void OnAnimEnded(VexAnimation anim)
    {
        LinkNode<VexAnimation> link = anim != null ? anim.data as LinkNode<VexAnimation> : null;
        if (link == null || running == null || link.value != anim)
            return;
        Release(link);
        if (completedHandler == null || ending)
            return;
        if (IsRunning())
            return;
        NotifyComplete();
    }

    // Takes the elements of another transition, as fresh records owned by this one; the name,
    // subjects, running animations and listeners stay.
    public void CopyFrom(VexTransition source)
    {
        edited = false;
        if (source == null || source.kinds == null)
            return;
        kinds = (VexAnimation.ANIM_TYPE[])source.kinds.Clone();
        int count = source.settings != null ? source.settings.Length : 0;
        settings = new AnimSettings[count];
        for (int i = 0; i < count; i++)
        {
            settings[i] = new AnimSettings(this);
            settings[i].CopyFrom(source.settings[i]);
        }
    }

    // A new element moves the local position until its kind is set; answers its index.
    public int AddElement()
    {
        edited = true;
        int index = kinds != null ? kinds.Length : 0;
        VexAnimation.ANIM_TYPE[] newKinds = new VexAnimation.ANIM_TYPE[index + 1];
        if (kinds != null)
            System.Array.Copy(kinds, newKinds, index);
        newKinds[index] = VexAnimation.ANIM_TYPE.LocalPosition;
        kinds = newKinds;
        int settingsCount = settings != null ? settings.Length : 0;
        AnimSettings[] newSettings = new AnimSettings[settingsCount + 1];
        if (settings != null)
            System.Array.Copy(settings, newSettings, settingsCount);
        newSettings[settingsCount] = new AnimSettings(this);
        settings = newSettings;
        return index;
    }

    public AnimSettings AddElement(VexAnimation.ANIM_TYPE kind)
    {
        int index = AddElement();
        kinds[index] = kind;
        return settings[settings.Length - 1];
    }

    // An index outside either array removes nothing.
    public void RemoveElementAt(int index)
    {
        if (kinds == null || settings == null || index < 0 || index >= kinds.Length || index >= settings.Length)
            return;
        edited = true;
        kinds = Without(kinds, index);
        settings = Without(settings, index);
    }

    static T[] Without<T>(T[] items, int index)
    {
        T[] result = new T[items.Length - 1];
        System.Array.Copy(items, 0, result, 0, index);
        System.Array.Copy(items, index + 1, result, index, items.Length - index - 1);
        return result;
    }

    public void SetElementKind(int index, VexAnimation.ANIM_TYPE kind)
    {
        if (kinds == null || index < 0 || index >= kinds.Length || kinds[index] == kind)
            return;
        edited = true;
        kinds[index] = kind;
    }

    // One label per element: its index and its kind. Records owned elsewhere are taken over.
    public string[] GetElementLabels()
    {
        int count = kinds != null ? kinds.Length : 0;
        string[] labels = new string[count];
        for (int i = 0; i < count; i++)
            labels[i] = i.ToString(System.Globalization.CultureInfo.InvariantCulture) + LabelSeparator + kinds[i].ToString();
        if (settings != null)
            for (int i = 0; i < settings.Length; i++)
                if (settings[i] != null && settings[i].owner != this)
                    settings[i].owner = this;
        return labels;
    }
}
