using TalmarEngine;

// A component looked up on an object and kept for the next ask: looked up again when asked on
// another object, or when the one kept is gone. For scripts that ask every physics step.
public struct KeptComponent<T> where T : Component
{
    GameObject foundOn;
    T found;

    // The object's component of the type; null without the object or the component.
    public T On(GameObject owner)
    {
        if (!ReferenceEquals(foundOn, owner) || !found)
        {
            foundOn = owner;
            found = owner ? owner.GetComponent<T>() : null;
        }
        return found;
    }
}
