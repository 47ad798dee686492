using TalmarEngine;

// An item of the kit's intrusive linked list: it carries its own two links.
public interface ILinkable<T>
{
    T Prev { get; set; }
    T Next { get; set; }
}
