using TalmarEngine;

// A cursor over a kit linked list that returns itself to the list's pool when the walk ends.
// The list moves it off an item that is removed under it.
public class ListWalker<T> where T : class, ILinkable<T>
{
    public T current;
    public VexLinkedList<T> list;

    public T Current
    {
        get { return current; }
        set { current = value; }
    }

    public bool AtEnd() { return current == null; }

    // Answers true when the list is empty (the walker is already at its end); callers rely on it.
    public bool Start(VexLinkedList<T> target)
    {
        list = target;
        current = target.First;
        return AtEnd();
    }

    // Steps on; at the end the walker releases itself and answers false.
    public bool Next()
    {
        if (current != null)
            current = current.Next;
        if (current == null)
        {
            list.ReleaseWalker(this);
            return false;
        }
        return true;
    }

    // Steps on without ever releasing: a walk driven by Advance must Release its walker.
    public bool Advance()
    {
        if (current != null)
            current = current.Next;
        return current != null;
    }

    public void Release() { list.ReleaseWalker(this); }
}
