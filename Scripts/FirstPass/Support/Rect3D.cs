using TalmarEngine;

// A rectangle in space: three stored corners, the fourth derived, and side lengths computed on
// first use (they need a square root and clipping asks for them often). NaN marks a stale cache;
// the all-zero value is an empty rectangle whose caches already hold its sides, 0.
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
        SetFromCorners(topLeft, topRight, bottomLeft);
    }

    public Rect3D(Rect rect)
    {
        ptTopLeft = ptTopRight = ptBottomLeft = ptBottomRight = Vector3.zero;
        cachedWidth = cachedHeight = 0f;
        SetFromRect(rect);
    }

    public Vector3 TopLeft() { return ptTopLeft; }
    public Vector3 TopRight() { return ptTopRight; }
    public Vector3 BottomLeft() { return ptBottomLeft; }
    public Vector3 BottomRight() { return ptBottomRight; }

    public float Width()
    {
        if (float.IsNaN(cachedWidth))
            cachedWidth = Vector3.Distance(ptTopRight, ptTopLeft);
        return cachedWidth;
    }

    public float Height()
    {
        if (float.IsNaN(cachedHeight))
            cachedHeight = Vector3.Distance(ptTopLeft, ptBottomLeft);
        return cachedHeight;
    }

    public void SetFromCorners(Vector3 topLeft, Vector3 topRight, Vector3 bottomLeft)
    {
        ptTopLeft = topLeft;
        ptTopRight = topRight;
        ptBottomLeft = bottomLeft;
        ptBottomRight = topRight + (bottomLeft - topLeft);
        cachedWidth = cachedHeight = float.NaN;
    }

    // The rectangle in the z = 0 plane with y up.
    public void SetFromRect(Rect rect)
    {
        SetFromCorners(new Vector3(rect.x, rect.y + rect.height, 0f),
                       new Vector3(rect.x + rect.width, rect.y + rect.height, 0f),
                       new Vector3(rect.x, rect.y, 0f));
    }

    public void TransformInPlace(Matrix4x4 matrix)
    {
        ptTopLeft = matrix.MultiplyPoint3x4(ptTopLeft);
        ptTopRight = matrix.MultiplyPoint3x4(ptTopRight);
        ptBottomLeft = matrix.MultiplyPoint3x4(ptBottomLeft);
        ptBottomRight = matrix.MultiplyPoint3x4(ptBottomRight);
        cachedWidth = cachedHeight = float.NaN;
    }

    // A moved copy whose fourth corner is derived again from the three moved ones.
    public static Rect3D Transformed(Rect3D rect, Matrix4x4 matrix)
    {
        return new Rect3D(matrix.MultiplyPoint3x4(rect.ptTopLeft), matrix.MultiplyPoint3x4(rect.ptTopRight),
                          matrix.MultiplyPoint3x4(rect.ptBottomLeft));
    }

    // The 2D rectangle spanned by the bottom-left and top-right corners; z is ignored.
    public Rect ToRect() { return Rect.MinMaxRect(ptBottomLeft.x, ptBottomLeft.y, ptTopRight.x, ptTopLeft.y); }
}
