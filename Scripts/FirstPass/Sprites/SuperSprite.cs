using TalmarEngine;

// A composite sprite: named animations, each a sequence of clips played by several atlas sprites
// in turn. It does no per-frame work: each step's sprite runs its clip on the ticker, and the
// animation chains on the sprite's clip-finished handler.
public class SuperSprite : MonoBehaviour
{
    public SuperSpriteAnim[] anims = new SuperSpriteAnim[0];
    public bool autoStart;
    public int startIndex;
    [System.NonSerialized] public SuperSpriteAnim current;
    [System.NonSerialized] public SuperSpriteDelegate finishedHandler;
    [System.NonSerialized] public SpriteBase.FrameEvent stepHandler;
    [System.NonSerialized] public bool playing;
    [System.NonSerialized] public bool started;

    public void Start()
    {
        if (started)
            return;
        started = true;
        for (int i = 0; i < anims.Length; i++)
            if (anims[i] != null)
                anims[i].Init(i, OnAnimFinished, stepHandler);
        if (autoStart)
            Play(startIndex);
    }

    // Hides the previous animation's visible step, then plays this one from its first step.
    public void Play(SuperSpriteAnim anim)
    {
        if (!started)
            Start();
        if (current != null)
            current.HideCurrent(true);
        current = anim;
        anim.Reset();
        playing = true;
        anim.Play();
    }

    public void Play(int index)
    {
        if (index >= 0 && index < anims.Length)
            Play(anims[index]);
    }

    public void Play(string name)
    {
        SuperSpriteAnim anim = GetAnimation(name);
        if (anim != null)
            Play(anim);
    }

    public void SwitchTo(SuperSpriteAnim anim)
    {
        if (anim == current && playing)
            return;
        Play(anim);
    }

    public void SwitchTo(int index)
    {
        if (current == null || current.index != index || !playing)
            Play(index);
    }

    public void SwitchTo(string name)
    {
        if (current == null || current.animName != name || !playing)
            Play(name);
    }

    public void Stop()
    {
        if (current != null)
            current.Stop();
        playing = false;
    }

    public void Pause()
    {
        if (current != null)
            current.Pause();
        playing = false;
    }

    public void Resume()
    {
        if (current != null)
            current.Resume();
        playing = true;
    }

    // Hiding a playing composite pauses its current step; showing it resumes the step.
    public void SetHidden(bool hidden)
    {
        if (current == null)
            return;
        current.HideCurrent(hidden);
        if (!playing)
            return;
        if (hidden)
            current.Pause();
        else
            current.Resume();
    }

    public bool IsHidden() { return current != null && current.IsCurrentHidden(); }
    public SuperSpriteAnim GetCurrent() { return current; }
    public AtlasSpriteBase GetCurrentSprite() { return current != null ? current.CurrentSprite() : null; }

    public SuperSpriteAnim GetAnimation(int index) { return index >= 0 && index < anims.Length ? anims[index] : null; }

    public SuperSpriteAnim GetAnimation(string name)
    {
        foreach (SuperSpriteAnim anim in anims)
            if (anim != null && anim.animName == name)
                return anim;
        return null;
    }

    public bool IsPlaying() { return playing; }
    public void SetFinishedHandler(SuperSpriteDelegate handler) { finishedHandler = handler; }

    public void SetStepHandler(SpriteBase.FrameEvent handler)
    {
        stepHandler = handler;
        foreach (SuperSpriteAnim anim in anims)
            if (anim != null)
                anim.SetStepHandler(handler);
    }

    void OnAnimFinished(SuperSpriteAnim anim)
    {
        playing = false;
        if (finishedHandler != null)
            finishedHandler(this);
        if (this == null || current == null)
            return;
        switch (current.afterPlay)
        {
            case AFTER_PLAY.PlayStartAnim:
                Play(startIndex);
                break;
            case AFTER_PLAY.DeactivateAll:
                gameObject.SetActiveRecursively(false);
                break;
            case AFTER_PLAY.DestroyAll:
                foreach (SuperSpriteAnim each in anims)
                    if (each != null)
                        each.Delete();
                Object.Destroy(gameObject);
                break;
        }
    }
}
