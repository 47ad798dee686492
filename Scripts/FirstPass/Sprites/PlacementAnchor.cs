using TalmarEngine;

// The two references of one screen placement.
[ContractShell]
[System.Serializable]
public class PlacementAnchor
{
    public ScreenPlacement owner;
    public HorizontalAnchor horizontal = HorizontalAnchor.LeftEdge;
    public VerticalAnchor vertical = VerticalAnchor.TopEdge;

    public PlacementAnchor(ScreenPlacement owner) { this.owner = owner; }
    public PlacementAnchor(ScreenPlacement owner, PlacementAnchor source) { this.owner = owner; ContractShellAttribute.NotBuilt("PlacementAnchor.PlacementAnchor"); }

    public ScreenPlacement Owner
    {
        get { return ContractShellAttribute.NotBuilt<ScreenPlacement>("PlacementAnchor.Owner"); }
        set { ContractShellAttribute.NotBuilt("PlacementAnchor.Owner"); }
    }

    public bool SameAs(PlacementAnchor other) { return ContractShellAttribute.NotBuilt<bool>("PlacementAnchor.SameAs"); }
    public void CopyFrom(PlacementAnchor other) { ContractShellAttribute.NotBuilt("PlacementAnchor.CopyFrom"); }
}
