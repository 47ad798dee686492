using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Steps every running property animation of the kit once per frame and pools idle ones by kind.
// The one runner is made on first use and survives level loads; its lists and flags are
// class-wide. Its loop steps with the scaled game time, so kit animations stand still while the
// time scale is 0.
public class AnimationRunner : MonoBehaviour
{
    public const string ObjectName = "AnimationRunner";
    public const string StepFailedText = "A property animation failed in its step: ";

    static AnimationRunner instance;
    static Dictionary<VexAnimation.ANIM_TYPE, VexLinkedList<VexAnimation>> freeLists = new Dictionary<VexAnimation.ANIM_TYPE, VexLinkedList<VexAnimation>>();
    static VexLinkedList<VexAnimation> activeAnims = new VexLinkedList<VexAnimation>();
    static bool isLooping;
    static bool loopStopped = true;
    static float frameDelta;

    // The walker the stepping loop holds for its life, and the number of the current pass: an
    // animation stamped with it was stepped in this pass or added during it.
    static ListWalker<VexAnimation> loopWalker;
    static int passNumber;

    enum WalkAction { Stop, StopSubject, StopSubjectOfType, Clear, End, Pause, Resume }

    public static AnimationRunner Instance
    {
        get
        {
            if (instance == null)
            {
                GameObject go = new GameObject(ObjectName);
                instance = (AnimationRunner)go.AddComponent(typeof(AnimationRunner));
            }
            return instance;
        }
    }

    public static bool Exists { get { return instance != null; } }

    public void Awake()
    {
        if (instance == null)
            instance = this;
        Object.DontDestroyOnLoad(this);
    }

    // The loop's coroutine ends with its component: the flags are put back so that the next
    // runner starts a loop of its own instead of leaving every animation frozen.
    public void OnDestroy()
    {
        if (!ReferenceEquals(instance, this) && instance != null)
            return;
        instance = null;
        isLooping = false;
        loopStopped = true;
        if (loopWalker != null)
        {
            loopWalker.Release();
            loopWalker = null;
        }
    }

    public static VexAnimation CreateAnimation(VexAnimation.ANIM_TYPE type)
    {
        switch (type)
        {
            case VexAnimation.ANIM_TYPE.ClipBlend: return new ClipBlendAnim();
            case VexAnimation.ANIM_TYPE.SpriteColor: return new SpriteColorAnim();
            case VexAnimation.ANIM_TYPE.MaterialColor: return new MaterialColorAnim();
            case VexAnimation.ANIM_TYPE.TextColor: return new TextColorAnim();
            case VexAnimation.ANIM_TYPE.LocalPosition: return new LocalPositionAnim();
            case VexAnimation.ANIM_TYPE.PositionKick: return new PositionKickAnim();
            case VexAnimation.ANIM_TYPE.PositionJitter: return new PositionJitterAnim();
            case VexAnimation.ANIM_TYPE.PositionWave: return new PositionWaveAnim();
            case VexAnimation.ANIM_TYPE.PositionSway: return new PositionSwayAnim();
            case VexAnimation.ANIM_TYPE.LocalScale: return new LocalScaleAnim();
            case VexAnimation.ANIM_TYPE.ScaleKick: return new ScaleKickAnim();
            case VexAnimation.ANIM_TYPE.LocalRotation: return new LocalRotationAnim();
            case VexAnimation.ANIM_TYPE.RotationKick: return new RotationKickAnim();
            case VexAnimation.ANIM_TYPE.RotationSway: return new RotationSwayAnim();
            case VexAnimation.ANIM_TYPE.RotationWave: return new RotationWaveAnim();
            case VexAnimation.ANIM_TYPE.AudioVolume: return new AudioVolumeAnim();
            case VexAnimation.ANIM_TYPE.AudioPitch: return new AudioPitchAnim();
            case VexAnimation.ANIM_TYPE.ScreenPosition: return new ScreenPositionAnim();
            case VexAnimation.ANIM_TYPE.SpriteAlpha: return new SpriteAlphaAnim();
            case VexAnimation.ANIM_TYPE.TextAlpha: return new TextAlphaAnim();
            default: return null;
        }
    }

    public VexAnimation GetAnimation(VexAnimation.ANIM_TYPE type)
    {
        VexLinkedList<VexAnimation> free;
        if (freeLists.TryGetValue(type, out free) && free.First != null)
        {
            VexAnimation anim = free.First;
            free.Remove(anim);
            anim.inFreeList = false;
            return anim;
        }
        return CreateAnimation(type);
    }

    // Puts an idle animation back into its kind's free list. One that is still listed as active or
    // already pooled is left alone, so that a second recycle cannot link it into two lists.
    public static void Recycle(VexAnimation anim)
    {
        if (anim == null || anim.inFreeList || anim.inActiveList)
            return;
        anim.ClearHandlers();
        VexLinkedList<VexAnimation> free;
        if (!freeLists.TryGetValue(anim.type, out free))
        {
            free = new VexLinkedList<VexAnimation>();
            freeLists[anim.type] = free;
        }
        free.Add(anim);
        anim.inFreeList = true;
        anim.ResetDefaults();
    }

    public void AddActive(VexAnimation anim)
    {
        if (anim.inFreeList)
        {
            // Restarted by a caller that kept it after it was recycled: it leaves the pool first.
            freeLists[anim.type].Remove(anim);
            anim.inFreeList = false;
        }
        if (!anim.running)
        {
            if (!anim.inActiveList)
            {
                activeAnims.Add(anim);
                anim.inActiveList = true;
                // Added now: the pass under way (if any) does not step it.
                anim.passStamp = passNumber;
            }
            anim.running = true;
        }
        StartLoop();
    }

    public void StartLoop()
    {
        if (isLooping)
            return;
        if (!gameObject.active)
            return;
        isLooping = true;
        StartCoroutine(WaitAndStart());
    }

    public void StartTransitionAnims(VexTransition transition)
    {
        VexAnimation.ANIM_TYPE[] kinds = transition.kinds;
        if (kinds == null)
            return;
        for (int i = 0; i < kinds.Length; i++)
        {
            VexAnimation.ANIM_TYPE type = kinds[i];
            AnimSettings settings = transition.settings != null && i < transition.settings.Length ? transition.settings[i] : null;
            if (settings == null)
                continue;
            VexLinkedList<LinkNode<GameObject>> extra = transition.extraSubjects;
            if (IsColorKind(type) && extra != null && extra.Count > 0 && extra.Restart())
            {
                do
                {
                    StartTransitionAnim(transition, type, settings, extra.Current.value);
                } while (extra.MoveNext());
            }
            if (transition.subject != null)
                StartTransitionAnim(transition, type, settings, transition.subject);
        }
    }

    static bool IsColorKind(VexAnimation.ANIM_TYPE type)
    {
        return type == VexAnimation.ANIM_TYPE.SpriteColor || type == VexAnimation.ANIM_TYPE.TextColor ||
               type == VexAnimation.ANIM_TYPE.MaterialColor || type == VexAnimation.ANIM_TYPE.TextAlpha ||
               type == VexAnimation.ANIM_TYPE.SpriteAlpha;
    }

    void StartTransitionAnim(VexTransition transition, VexAnimation.ANIM_TYPE type, AnimSettings settings, GameObject subject)
    {
        VexAnimation anim = GetAnimation(type);
        if (anim == null)
            return;
        settings.owner = transition;
        if (!anim.Begin(subject, settings))
        {
            Recycle(anim);
            return;
        }
        if (anim.running)
        {
            LinkNode<VexAnimation> link = transition.NewLink();
            link.value = anim;
            anim.Data = link;
        }
    }

    // Ends one running animation now: at its end value when toEnd, else where it stands. The
    // completed handler fires either way. True when no animation is left running.
    public bool StopAnimation(VexAnimation anim, bool toEnd = false) { return StopOne(anim, toEnd); }

    static bool StopOne(VexAnimation anim, bool toEnd)
    {
        if (anim == null || !anim.running)
            return false;
        if (toEnd)
            anim.End();
        else
            anim.Finish();
        TakeOut(anim);
        return activeAnims.Count == 0;
    }

    // Takes a finished animation out of the active list and recycles it, unless its completed
    // handler started it again or another stop already took it out.
    static void TakeOut(VexAnimation anim)
    {
        if (anim.running || !anim.inActiveList)
            return;
        activeAnims.Remove(anim);
        anim.inActiveList = false;
        Recycle(anim);
    }

    public void StopSubject(object subject, bool toEnd = false)
    {
        Walk(WalkAction.StopSubject, subject, VexAnimation.ANIM_TYPE.ClipBlend, toEnd, null);
    }

    public void EndSubject(object subject) { StopSubject(subject, true); }

    public void StopSubject(object subject, VexAnimation.ANIM_TYPE type, bool toEnd)
    {
        Walk(WalkAction.StopSubjectOfType, subject, type, toEnd, null);
    }

    // The typed stop of a start that replaces the running effect of its kind: the animation being
    // started is spared even when it is still running from an earlier start.
    internal void StopSubject(object subject, VexAnimation.ANIM_TYPE type, bool toEnd, VexAnimation spared)
    {
        Walk(WalkAction.StopSubjectOfType, subject, type, toEnd, spared);
    }

    public void ClearAll() { Walk(WalkAction.Clear, null, VexAnimation.ANIM_TYPE.ClipBlend, false, null); }
    public void EndAll() { Walk(WalkAction.End, null, VexAnimation.ANIM_TYPE.ClipBlend, true, null); }
    public void StopAll() { Walk(WalkAction.Stop, null, VexAnimation.ANIM_TYPE.ClipBlend, false, null); }
    public void PauseAll() { Walk(WalkAction.Pause, null, VexAnimation.ANIM_TYPE.ClipBlend, false, null); }
    public void ResumeAll() { Walk(WalkAction.Resume, null, VexAnimation.ANIM_TYPE.ClipBlend, false, null); }

    public static int ActiveCount { get { return activeAnims.Count; } }

    // Visits every animation of the active list once. One that leaves the list while it is acted
    // on moves the walker to a neighbour, and the walk goes on from there; revisiting a neighbour
    // already seen acts on nothing, since it was passed over or no longer runs.
    static void Walk(WalkAction action, object subject, VexAnimation.ANIM_TYPE type, bool toEnd, VexAnimation spared)
    {
        ListWalker<VexAnimation> walker = activeAnims.GetWalker();
        try
        {
            WalkWith(walker, action, subject, type, toEnd, spared);
        }
        finally
        {
            walker.Release();
        }
    }

    static void WalkWith(ListWalker<VexAnimation> walker, WalkAction action, object subject, VexAnimation.ANIM_TYPE type, bool toEnd, VexAnimation spared)
    {
        while (walker.Current != null)
        {
            VexAnimation anim = walker.Current;
            switch (action)
            {
                case WalkAction.StopSubjectOfType:
                case WalkAction.StopSubject:
                    if (anim.running && anim != spared && ReferenceEquals(anim.GetSubject(), subject) &&
                        (action == WalkAction.StopSubject || anim.type == type))
                        StopOne(anim, toEnd);
                    break;
                case WalkAction.Stop:
                    if (anim.running)
                        anim.Stop();
                    break;
                case WalkAction.End:
                    if (anim.running)
                        anim.StopAtEnd();
                    break;
                case WalkAction.Clear:
                    anim.Discard();
                    activeAnims.Remove(anim);
                    anim.inActiveList = false;
                    Recycle(anim);
                    break;
                case WalkAction.Pause:
                    anim.Paused = true;
                    break;
                case WalkAction.Resume:
                    anim.Paused = false;
                    break;
            }
            if (walker.Current == anim && !walker.Next())
                break;
        }
    }

    // Starts the stepping loop once the previous one has ended, so that two loops never run at once.
    public IEnumerator WaitAndStart()
    {
        while (!loopStopped)
            yield return null;
        StartCoroutine(AnimLoop());
    }

    // A handler that throws is reported and its animation goes on as its state says, so that one
    // faulty script cannot end the loop that steps every animation of the game.
    static bool StepOne(VexAnimation anim)
    {
        try
        {
            return anim.Step(frameDelta);
        }
        catch (System.Exception e)
        {
            Debug.LogError(StepFailedText + e);
            return anim.running;
        }
    }

    public IEnumerator AnimLoop()
    {
        loopWalker = activeAnims.GetWalker();
        ListWalker<VexAnimation> walker = loopWalker;
        loopStopped = false;
        // The first pass runs in the engine's coroutine phase of the next frame, like every later
        // one, never inside the start call that started the loop.
        yield return null;
        while (true)
        {
            if (!isLooping)
            {
                loopStopped = true;
                yield break;
            }
            frameDelta = Time.deltaTime;
            unchecked { passNumber++; }
            walker.Start(activeAnims);
            while (walker.Current != null)
            {
                VexAnimation anim = walker.Current;
                if (anim.passStamp == passNumber)
                {
                    // Stepped already in this pass, or added during it: the walker stepped back
                    // onto it after a removal.
                    walker.Advance();
                    continue;
                }
                anim.passStamp = passNumber;
                bool goesOn = StepOne(anim);
                if (walker.Current != anim)
                    continue;
                if (goesOn || anim.running)
                    walker.Advance();
                else
                    TakeOut(anim);
            }
            yield return null;
        }
    }
}
