using TalmarEngine;

// The alpha kinds: only the alpha of the subject's colour moves. The start keeps the subject's own
// red, green and blue (taken at start and when the delay runs out), and only the alpha of the
// colours given is used.
public abstract class AlphaAnimBase<TSubject> : ColorAnimBase<TSubject> where TSubject : TalmarEngine.Object
{
    protected AlphaAnimBase(ANIM_TYPE type) : base(type) { }

    protected override void StartTaken() { current = start; }

    protected override Color Eased()
    {
        Color color = current;
        color.a = Ease(start.a, delta.a);
        return color;
    }

    protected override bool TakeValues(TSubject subject, VALUE_MODE mode, Color from, Color to)
    {
        if (subject == null)
            return false;
        this.subject = subject;
        start = Read(subject);
        start.a = from.a;
        this.mode = mode;
        delta = new Color(0f, 0f, 0f, mode == VALUE_MODE.Relative ? to.a : to.a - start.a);
        end = start + delta;
        current = start;
        return true;
    }
}
