using TalmarEngine;

// A uniform Catmull-Rom spline over an extended path (first and last entries are control points).
public class TweenSpline
{
    public Vector3[] points;

    public TweenSpline(Vector3[] points)
    {
        this.points = new Vector3[points.Length];
        System.Array.Copy(points, this.points, points.Length);
    }

    public Vector3 PointAt(float t) { return Tweener.SplinePoint(points, t); }
}
