using TalmarEngine;

// A push button under a name of its own, so that scenes may carry it; it adds nothing. Its
// Copy(source) is the push button's, which copies with All.
public class UIPushButtonA : UIPushButton
{
    public UIPushButtonA() : base() { }

    public new static UIPushButtonA Create(string name, Vector3 pos) { return NewSpriteObject<UIPushButtonA>(name, pos); }
    public new static UIPushButtonA Create(string name, Vector3 pos, Quaternion rotation) { return NewSpriteObject<UIPushButtonA>(name, pos, rotation); }
}
