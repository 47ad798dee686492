using TalmarEngine;

// The last state a screen placement's edit-time check applied.
public class PlacementSnapshot
{
    public PlacementAnchor anchor = new PlacementAnchor(null);
    public Transform referenceObject;
    public Camera viewCamera;
    public Vector3 worldPosition;
    public Vector3 screenOffset;
    public Vector2 screenSize;

    // A hand move snaps the object back, or with followManualMoves rewrites the offset.
    public virtual bool Changed(ScreenPlacement placement)
    {
        Vector3 position = placement.transform.position;
        if (worldPosition != position)
        {
            if (placement.followManualMoves)
                placement.PlaceAtWorldPoint(position);
            else
                placement.Place();
            return true;
        }
        if (screenOffset != placement.screenOffset)
            return true;
        if (viewCamera != null && placement.viewCamera != null &&
            (screenSize.x != placement.viewCamera.pixelWidth || screenSize.y != placement.viewCamera.pixelHeight))
            return true;
        if (!anchor.SameAs(placement.anchor))
            return true;
        if (viewCamera != placement.viewCamera)
            return true;
        return referenceObject != placement.referenceObject;
    }

    // Drops a reference no anchor uses, and one whose chain loops back (with an error).
    public virtual bool Normalize(ScreenPlacement placement)
    {
        PlacementAnchor modes = placement.anchor;
        if (modes == null || (modes.horizontal != HorizontalAnchor.FromObject && modes.vertical != VerticalAnchor.FromObject))
            placement.referenceObject = null;
        if (placement.referenceObject != null && !placement.ReferenceChainValid())
        {
            Debug.LogError("The screen placement of '" + placement.name + "' refers to '" + placement.referenceObject.name +
                           "', whose references lead back to it: the reference is cleared");
            placement.referenceObject = null;
        }
        return true;
    }

    public virtual void Capture(ScreenPlacement placement)
    {
        worldPosition = placement.transform.position;
        screenOffset = placement.screenOffset;
        anchor.CopyFrom(placement.anchor);
        referenceObject = placement.referenceObject;
        viewCamera = placement.viewCamera;
        screenSize = viewCamera != null ? new Vector2(viewCamera.pixelWidth, viewCamera.pixelHeight) : Vector2.zero;
    }
}
