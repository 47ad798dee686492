using System.Collections.Generic;
using TalmarEngine;

// The kit's intrusive linked list: new items go to the front; a built-in cursor and walkers.
[ContractShell]
public class VexLinkedList<T> where T : class, ILinkable<T>
{
    List<ListWalker<T>> walkers = new List<ListWalker<T>>();
    List<ListWalker<T>> freeWalkers = new List<ListWalker<T>>();
    T first;
    T current;
    T nextItem;
    int count;

    public int Count { get { return ContractShellAttribute.NotBuilt<int>("VexLinkedList.Count"); } }
    public bool IsEmpty { get { return ContractShellAttribute.NotBuilt<bool>("VexLinkedList.IsEmpty"); } }
    public T First { get { return ContractShellAttribute.NotBuilt<T>("VexLinkedList.First"); } }

    public T Current
    {
        get { return ContractShellAttribute.NotBuilt<T>("VexLinkedList.Current"); }
        set { ContractShellAttribute.NotBuilt("VexLinkedList.Current"); }
    }

    public bool Restart() { return ContractShellAttribute.NotBuilt<bool>("VexLinkedList.Restart"); }
    public bool MoveNext() { return ContractShellAttribute.NotBuilt<bool>("VexLinkedList.MoveNext"); }
    public void Add(T item) { ContractShellAttribute.NotBuilt("VexLinkedList.Add"); }
    public void Remove(T item) { ContractShellAttribute.NotBuilt("VexLinkedList.Remove"); }
    public void Clear() { ContractShellAttribute.NotBuilt("VexLinkedList.Clear"); }
    public ListWalker<T> GetWalker() { return ContractShellAttribute.NotBuilt<ListWalker<T>>("VexLinkedList.GetWalker"); }
    public void ReleaseWalker(ListWalker<T> walker) { ContractShellAttribute.NotBuilt("VexLinkedList.ReleaseWalker"); }
}
