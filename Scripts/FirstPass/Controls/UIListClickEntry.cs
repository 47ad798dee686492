using TalmarEngine;

// A list item button that reports clicks without taking the selection; its look follows the
// pointer as a push button's does.
public class UIListClickEntry : UIListEntry
{
    public override void OnInput(ref POINTER_INFO ptr) { HandleInput(ref ptr, true); }

    public static new UIListClickEntry Create(string name, Vector3 pos) { return NewSpriteObject<UIListClickEntry>(name, pos); }

    public static new UIListClickEntry Create(string name, Vector3 pos, Quaternion rotation)
    {
        return NewSpriteObject<UIListClickEntry>(name, pos, rotation);
    }
}
