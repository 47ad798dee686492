using TalmarEngine;

// The value kinds' shared protocol (the colours, the vectors and the audio values): a value eased
// from a start to an end formed by the value mode, a relative start read again when the delay
// runs out, relative restarting repeats carrying on from the end reached, and an end that writes
// the end value. A family names what holds the value, how it is read and shown, and the sum of its
// value type.
public abstract class ValueAnimBase<TValue> : VexAnimation
{
    public TValue start;
    public TValue delta;
    public TValue end;

    protected ValueAnimBase(ANIM_TYPE type) { this.type = type; }

    // Whether what holds the value is there (a destroyed one is not: the animation then ends).
    protected abstract bool HasSubject { get; }

    protected abstract TValue ReadSubject();

    // Shows the value of this step; the end value at the end.
    protected abstract void ShowStep();
    protected abstract void ShowEnd();

    protected abstract TValue Sum(TValue a, TValue b);

    // Called when the start is final at the end of the delay.
    protected virtual void StartTaken() { }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && HasSubject)
            start = ReadSubject();
        StartTaken();
    }

    public override void OnCycleRestart()
    {
        base.OnCycleRestart();
        if (CarriesOn)
        {
            start = end;
            end = Sum(start, delta);
        }
    }

    public override void End()
    {
        if (HasSubject)
            ShowEnd();
        base.End();
    }

    public override void ApplyValue()
    {
        if (!HasSubject)
        {
            Finish();
            return;
        }
        ShowStep();
    }

    // Runs the animation again with its stored values; a relative one from the subject's value now.
    // The kinds that offer Restart call this.
    protected void RunAgain()
    {
        if (!HasSubject)
            return;
        Rewind();
        if (mode == VALUE_MODE.Relative)
        {
            start = ReadSubject();
            end = Sum(start, delta);
        }
        AnimationRunner.Instance.AddActive(this);
    }
}
