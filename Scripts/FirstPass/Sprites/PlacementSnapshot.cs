using TalmarEngine;

// The last state a screen placement's edit-time check applied.
[ContractShell]
public class PlacementSnapshot
{
    public PlacementAnchor anchor = new PlacementAnchor(null);
    public Transform referenceObject;
    public Camera viewCamera;
    public Vector3 worldPosition;
    public Vector3 screenOffset;
    public Vector2 screenSize;

    public virtual bool Changed(ScreenPlacement placement) { return ContractShellAttribute.NotBuilt<bool>("PlacementSnapshot.Changed"); }
    public virtual bool Normalize(ScreenPlacement placement) { return ContractShellAttribute.NotBuilt<bool>("PlacementSnapshot.Normalize"); }
    public virtual void Capture(ScreenPlacement placement) { ContractShellAttribute.NotBuilt("PlacementSnapshot.Capture"); }
}
