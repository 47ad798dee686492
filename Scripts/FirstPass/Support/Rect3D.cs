using TalmarEngine;

// A rectangle in space: three stored corners, the fourth derived, and cached side lengths.
[ContractShell]
[System.Serializable]
public struct Rect3D
{
    public Vector3 ptTopLeft;
    public Vector3 ptTopRight;
    public Vector3 ptBottomLeft;
    public Vector3 ptBottomRight;
    public float cachedWidth;
    public float cachedHeight;

    public Rect3D(Vector3 topLeft, Vector3 topRight, Vector3 bottomLeft)
    {
        ptTopLeft = ptTopRight = ptBottomLeft = ptBottomRight = Vector3.zero;
        cachedWidth = cachedHeight = 0f;
        ContractShellAttribute.NotBuilt("Rect3D.Rect3D");
    }

    public Rect3D(Rect rect)
    {
        ptTopLeft = ptTopRight = ptBottomLeft = ptBottomRight = Vector3.zero;
        cachedWidth = cachedHeight = 0f;
        ContractShellAttribute.NotBuilt("Rect3D.Rect3D");
    }

    public Vector3 TopLeft() { return ContractShellAttribute.NotBuilt<Vector3>("Rect3D.TopLeft"); }
    public Vector3 TopRight() { return ContractShellAttribute.NotBuilt<Vector3>("Rect3D.TopRight"); }
    public Vector3 BottomLeft() { return ContractShellAttribute.NotBuilt<Vector3>("Rect3D.BottomLeft"); }
    public Vector3 BottomRight() { return ContractShellAttribute.NotBuilt<Vector3>("Rect3D.BottomRight"); }
    public float Width() { return ContractShellAttribute.NotBuilt<float>("Rect3D.Width"); }
    public float Height() { return ContractShellAttribute.NotBuilt<float>("Rect3D.Height"); }
    public void SetFromCorners(Vector3 topLeft, Vector3 topRight, Vector3 bottomLeft) { ContractShellAttribute.NotBuilt("Rect3D.SetFromCorners"); }
    public void SetFromRect(Rect rect) { ContractShellAttribute.NotBuilt("Rect3D.SetFromRect"); }
    public void TransformInPlace(Matrix4x4 matrix) { ContractShellAttribute.NotBuilt("Rect3D.TransformInPlace"); }
    public static Rect3D Transformed(Rect3D rect, Matrix4x4 matrix) { return ContractShellAttribute.NotBuilt<Rect3D>("Rect3D.Transformed"); }
    public Rect ToRect() { return ContractShellAttribute.NotBuilt<Rect>("Rect3D.ToRect"); }
}
