using TalmarEngine;

// An object that contains controls: panels, the panel switcher and list entry groups.
public interface IUIObjectContainer
{
    void AddChild(GameObject child);
    void RemoveChild(GameObject child);
    void AddSubject(GameObject subject);
    void RemoveSubject(GameObject subject);
}
