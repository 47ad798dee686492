using TalmarEngine;

// An item of a scrolling list.
public interface IUIListObject : IUIObject
{
    bool IsContainer();
    void FindOuterEdges();
    Vector2 TopLeftEdge();
    Vector2 BottomRightEdge();
    void Hide(bool hide);
    bool Managed { get; }
    Rect3D ClippingRect { get; set; }
    bool Clipped { get; set; }
    void Unclip();
    void UpdateCollider();
    UIScrollingList List { get; set; }
    int Index { get; set; }
    string Text { get; set; }
    SpriteText TextObject { get; }
    bool Selected { get; set; }
    void Delete();
    Camera RenderCamera { get; set; }
}
