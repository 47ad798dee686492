using System.Collections.Generic;
using TalmarEngine;

// The kit's intrusive doubly linked list: items carry their own links, new items go to the front,
// and the list may change while it is walked, either by its one built-in cursor (Restart/MoveNext,
// which captures the next item a step ahead) or by pooled walkers that Remove moves out of the way.
// Nothing here allocates once the walker pool has warmed up.
public class VexLinkedList<T> where T : class, ILinkable<T>
{
    List<ListWalker<T>> walkers = new List<ListWalker<T>>();
    List<ListWalker<T>> freeWalkers = new List<ListWalker<T>>();
    T first;
    T current;
    T nextItem;
    int count;

    public int Count { get { return count; } }
    public bool IsEmpty { get { return first == null; } }
    public T First { get { return first; } }

    public T Current
    {
        get { return current; }
        set { current = value; }
    }

    public bool Restart()
    {
        current = first;
        nextItem = current != null ? current.Next : null;
        return current != null;
    }

    public bool MoveNext()
    {
        current = nextItem;
        if (current != null)
            nextItem = current.Next;
        return current != null;
    }

    public void Add(T item)
    {
        if (first != null)
        {
            item.Next = first;
            first.Prev = item;
        }
        first = item;
        count++;
    }

    public void Remove(T item)
    {
        if (first == null || item == null)
            return;
        T prev = item.Prev;
        T next = item.Next;
        if (first.Equals(item))
        {
            first = next;
            MoveWalkers(item, next);
        }
        else
        {
            // A walker on the item steps back, so that its next step lands on the successor.
            MoveWalkers(item, prev);
            if (next != null)
            {
                if (prev != null)
                    prev.Next = next;
                next.Prev = prev;
            }
            else if (prev != null)
            {
                prev.Next = null;
            }
        }
        item.Next = null;
        item.Prev = null;
        count--;
    }

    void MoveWalkers(T from, T to)
    {
        for (int i = 0; i < walkers.Count; i++)
            if (walkers[i].current == from)
                walkers[i].current = to;
    }

    public void Clear()
    {
        count = 0;
        if (first == null)
            return;
        current = first;
        first = null;
        while (current != null)
        {
            T next = current.Next;
            current.Prev = null;
            current.Next = null;
            current = next;
        }
    }

    public ListWalker<T> GetWalker()
    {
        ListWalker<T> walker;
        int last = freeWalkers.Count - 1;
        if (last >= 0)
        {
            walker = freeWalkers[last];
            freeWalkers.RemoveAt(last);
        }
        else
        {
            walker = new ListWalker<T>();
        }
        walkers.Add(walker);
        walker.Start(this);
        return walker;
    }

    public void ReleaseWalker(ListWalker<T> walker)
    {
        if (walkers.Remove(walker))
            freeWalkers.Add(walker);
    }
}
