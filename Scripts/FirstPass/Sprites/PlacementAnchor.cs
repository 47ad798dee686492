using TalmarEngine;

// The two references of one screen placement.
[System.Serializable]
public class PlacementAnchor
{
    public ScreenPlacement owner;
    public HorizontalAnchor horizontal = HorizontalAnchor.LeftEdge;
    public VerticalAnchor vertical = VerticalAnchor.TopEdge;

    public PlacementAnchor(ScreenPlacement owner) { this.owner = owner; }

    public PlacementAnchor(ScreenPlacement owner, PlacementAnchor source)
    {
        this.owner = owner;
        CopyFrom(source);
    }

    public ScreenPlacement Owner
    {
        get { return owner; }
        set { owner = value; }
    }

    public bool SameAs(PlacementAnchor other)
    {
        return other != null && horizontal == other.horizontal && vertical == other.vertical;
    }

    public void CopyFrom(PlacementAnchor other)
    {
        if (other == null)
            return;
        horizontal = other.horizontal;
        vertical = other.vertical;
    }
}
