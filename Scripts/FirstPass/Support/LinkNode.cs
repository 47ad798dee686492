using TalmarEngine;

// Wraps an object that carries no links so that it can sit in a linked list of the kit.
public class LinkNode<T> : ILinkable<LinkNode<T>>
{
    public T value;
    LinkNode<T> prevLink;
    LinkNode<T> nextLink;

    public LinkNode(T value) { this.value = value; }

    public LinkNode<T> Prev
    {
        get { return prevLink; }
        set { prevLink = value; }
    }

    public LinkNode<T> Next
    {
        get { return nextLink; }
        set { nextLink = value; }
    }
}
