using System.Collections.Generic;
using TalmarEngine;

// An animation of a composite sprite: the clips of several sprites played one after another,
// forward or back and forth, looping as asked. Only the current step's sprite is visible; the
// chaining listens on that sprite's clip-finished handler.
[System.Serializable]
public class SuperSpriteAnim
{
    public string animName;
    public SuperSpriteStep[] steps = new SuperSpriteStep[0];
    public int loopCount;
    public bool pingPong;
    public AFTER_PLAY afterPlay = AFTER_PLAY.Stay;
    public bool hideByDeactivating;
    public bool hideRecursively;
    [System.NonSerialized] public SuperSpriteAnimDelegate finishedHandler;
    [System.NonSerialized] public int index;
    [System.NonSerialized] public int curStep;
    [System.NonSerialized] public int direction = 1;
    [System.NonSerialized] public int loopCounter;
    [System.NonSerialized] public bool playing;

    // Keeps the steps that have a sprite and a clip, resolves their clips and hides them all. A
    // step whose clip is not found (logged by Resolve) is left out, so the chain plays the others.
    public void Init(int index, SuperSpriteAnimDelegate finished, SpriteBase.FrameEvent stepHandler)
    {
        finishedHandler = finished;
        this.index = index;
        var kept = new List<SuperSpriteStep>();
        if (steps != null)
        {
            foreach (SuperSpriteStep step in steps)
            {
                if (step == null || step.sprite == null)
                    continue;
                if (step.Resolve())
                    kept.Add(step);
                if (stepHandler != null)
                    step.sprite.frameHandler = stepHandler;
                HideStep(step.sprite, true);
            }
        }
        steps = kept.ToArray();
    }

    public void SetStepHandler(SpriteBase.FrameEvent handler)
    {
        foreach (SuperSpriteStep step in steps)
            if (step != null && step.sprite != null)
                step.sprite.SetFrameHandler(handler);
    }

    public void Reset()
    {
        Stop();
        curStep = 0;
        direction = 1;
        loopCounter = 0;
        for (int i = 1; i < steps.Length; i++)
            HideStep(steps[i].sprite, true);
    }

    public void Play()
    {
        playing = true;
        SuperSpriteStep step = CurrentStep();
        if (step == null)
            return;
        step.sprite.SetClipFinishedHandler(OnStepEnded);
        HideStep(step.sprite, false);
        step.Play();
    }

    public void Stop()
    {
        playing = false;
        SuperSpriteStep step = CurrentStep();
        if (step == null)
            return;
        step.sprite.StopClip();
        step.sprite.SetClipFinishedHandler(null);
    }

    public void Pause()
    {
        playing = false;
        SuperSpriteStep step = CurrentStep();
        if (step != null)
            step.sprite.PauseClip();
    }

    public void Resume()
    {
        playing = true;
        SuperSpriteStep step = CurrentStep();
        if (step != null)
            step.sprite.ResumeClip();
    }

    public bool IsPlaying() { return playing; }

    public AtlasSpriteBase CurrentSprite()
    {
        SuperSpriteStep step = CurrentStep();
        return step != null ? step.sprite : null;
    }

    public void HideCurrent(bool hide)
    {
        SuperSpriteStep step = CurrentStep();
        if (step != null)
            HideStep(step.sprite, hide);
    }

    public bool IsCurrentHidden()
    {
        SuperSpriteStep step = CurrentStep();
        return step != null && step.sprite.isHidden;
    }

    public void HideStep(AtlasSpriteBase sprite, bool hide)
    {
        if (sprite == null)
            return;
        if (!hideByDeactivating)
            sprite.SetHidden(hide);
        else if (hideRecursively)
            sprite.gameObject.SetActiveRecursively(!hide);
        else
            sprite.gameObject.active = !hide;
    }

    public void Delete()
    {
        foreach (SuperSpriteStep step in steps)
        {
            if (step == null || step.sprite == null)
                continue;
            step.sprite.ReleaseMesh();
            Object.Destroy(step.sprite);
        }
    }

    // The chaining: the next step, the bounce of a ping-pong, a new cycle or the end.
    public void OnStepEnded(SpriteBase ended)
    {
        AtlasSpriteBase sprite = ended as AtlasSpriteBase;
        int next = curStep + direction;
        if (next >= 0 && next < steps.Length)
        {
            ended.SetClipFinishedHandler(null);
            HideStep(sprite, true);
            curStep = next;
            PlayCurrentStep();
            return;
        }
        if (direction == 1 && pingPong)
        {
            direction = -1;
            FrameClip clip = steps[curStep].clip;
            if (sprite != null && clip != null)
                sprite.PlayClipReverse(clip, clip.FrameCount - 2);
            return;
        }
        if (loopCounter + 1 > loopCount && loopCount != -1)
        {
            playing = false;
            ended.SetClipFinishedHandler(null);
            if (finishedHandler != null)
                finishedHandler(this);
            return;
        }
        loopCounter++;
        if (pingPong)
        {
            FrameClip clip = steps[curStep].clip;
            if (sprite != null && clip != null)
                steps[curStep].sprite.PlayClip(clip, 1);
            direction = -direction;
            return;
        }
        HideStep(sprite, true);
        ended.SetClipFinishedHandler(null);
        curStep = 0;
        PlayCurrentStep();
    }

    void PlayCurrentStep()
    {
        SuperSpriteStep step = steps[curStep];
        HideStep(step.sprite, false);
        step.sprite.SetClipFinishedHandler(OnStepEnded);
        if (direction == 1)
            step.Play();
        else
            step.PlayReverse();
    }

    SuperSpriteStep CurrentStep()
    {
        if (steps == null || curStep < 0 || curStep >= steps.Length || steps[curStep].sprite == null)
            return null;
        return steps[curStep];
    }
}
