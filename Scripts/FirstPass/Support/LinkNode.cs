using TalmarEngine;

// Wraps an object that carries no links so that it can sit in a linked list of the kit.
[ContractShell]
public class LinkNode<T> : ILinkable<LinkNode<T>>
{
    public T value;
    LinkNode<T> prevLink;
    LinkNode<T> nextLink;

    public LinkNode(T value) { this.value = value; }

    public LinkNode<T> Prev
    {
        get { return ContractShellAttribute.NotBuilt<LinkNode<T>>("LinkNode.Prev"); }
        set { ContractShellAttribute.NotBuilt("LinkNode.Prev"); }
    }

    public LinkNode<T> Next
    {
        get { return ContractShellAttribute.NotBuilt<LinkNode<T>>("LinkNode.Next"); }
        set { ContractShellAttribute.NotBuilt("LinkNode.Next"); }
    }
}
