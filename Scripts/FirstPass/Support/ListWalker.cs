using TalmarEngine;

// A cursor over a kit linked list that returns itself to the list when the walk ends.
[ContractShell]
public class ListWalker<T> where T : class, ILinkable<T>
{
    public T current;
    public VexLinkedList<T> list;

    public T Current
    {
        get { return ContractShellAttribute.NotBuilt<T>("ListWalker.Current"); }
        set { ContractShellAttribute.NotBuilt("ListWalker.Current"); }
    }

    public bool AtEnd() { return ContractShellAttribute.NotBuilt<bool>("ListWalker.AtEnd"); }
    public bool Start(VexLinkedList<T> target) { return ContractShellAttribute.NotBuilt<bool>("ListWalker.Start"); }
    public bool Next() { return ContractShellAttribute.NotBuilt<bool>("ListWalker.Next"); }
    public bool Advance() { return ContractShellAttribute.NotBuilt<bool>("ListWalker.Advance"); }
    public void Release() { ContractShellAttribute.NotBuilt("ListWalker.Release"); }
}
