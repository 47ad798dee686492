using TalmarEngine;

// On the parent of a usable object: the object can be selected only while the flag is set.
public class UseSelectable : MonoBehaviour
{
    public bool selectable = true;
}
