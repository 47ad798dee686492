using TalmarEngine;

// Paths: the spline through a path's points (padded with a control point at each end), placing
// on and measuring a path, and drawing lines and paths as gizmos.
public partial class Tweener
{
    public const string DrawWire = "wiredraw";
    public const string DrawEditor = "editordraw";

    public static Vector3 SplinePoint(Vector3[] points, float t)
    {
        int sections = points.Length - 3;
        int i = Mathf.Min(Mathf.FloorToInt(t * sections), sections - 1);
        float u = t * sections - i;
        Vector3 a = points[i], b = points[i + 1], c = points[i + 2], d = points[i + 3];
        return 0.5f * ((-a + 3f * b - 3f * c + d) * (u * u * u) + (2f * a - 5f * b + 4f * c - d) * (u * u) +
                       (-a + c) * u + 2f * b);
    }

    public static Vector3[] PadPath(Vector3[] points)
    {
        int n = points.Length;
        Vector3[] v = new Vector3[n + 2];
        System.Array.Copy(points, 0, v, 1, n);
        v[0] = v[1] + (v[1] - v[2]);
        v[n + 1] = v[n] + (v[n] - v[n - 1]);
        if (v[1] == v[n])
        {
            Vector3[] closed = (Vector3[])v.Clone();
            closed[0] = closed[n - 1];
            closed[n + 1] = closed[2];
            return closed;
        }
        return v;
    }

    static Vector3[] Positions(Transform[] points)
    {
        Vector3[] result = new Vector3[points.Length];
        for (int i = 0; i < points.Length; i++)
            result[i] = points[i].position;
        return result;
    }

    public static Vector3 PathPoint(Vector3[] points, float fraction) { return SplinePoint(PadPath(points), fraction); }
    public static Vector3 PathPoint(Transform[] points, float fraction) { return PathPoint(Positions(points), fraction); }
    public static void PlaceOnPath(GameObject target, Vector3[] points, float fraction) { target.transform.position = PathPoint(points, fraction); }
    public static void PlaceOnPath(GameObject target, Transform[] points, float fraction) { target.transform.position = PathPoint(points, fraction); }
    public static void PlaceOnPath(Transform target, Vector3[] points, float fraction) { target.position = PathPoint(points, fraction); }
    public static void PlaceOnPath(Transform target, Transform[] points, float fraction) { target.position = PathPoint(points, fraction); }

    public static float MeasurePath(Vector3[] points)
    {
        Vector3[] v = PadPath(points);
        int samples = points.Length * 20;
        Vector3 previous = SplinePoint(v, 0f);
        float length = 0f;
        for (int i = 1; i <= samples; i++)
        {
            Vector3 current = SplinePoint(v, (float)i / samples);
            length += Vector3.Distance(previous, current);
            previous = current;
        }
        return length;
    }
    public static float MeasurePath(Transform[] points) { return MeasurePath(Positions(points)); }

    public static void TraceLine(Vector3[] points) { TraceLineWith(points, TweenDefaults.pathColor, DrawWire); }
    public static void TraceLine(Vector3[] points, Color color) { TraceLineWith(points, color, DrawWire); }
    public static void TraceLine(Transform[] points) { TraceLineWith(Positions(points), TweenDefaults.pathColor, DrawWire); }
    public static void TraceLine(Transform[] points, Color color) { TraceLineWith(Positions(points), color, DrawWire); }
    public static void TraceLineDebug(Vector3[] points) { TraceLine(points); }
    public static void TraceLineDebug(Vector3[] points, Color color) { TraceLine(points, color); }
    public static void TraceLineDebug(Transform[] points) { TraceLine(points); }
    public static void TraceLineDebug(Transform[] points, Color color) { TraceLine(points, color); }
    public static void TraceLineEditor(Vector3[] points) { TraceLineWith(points, TweenDefaults.pathColor, DrawEditor); }
    public static void TraceLineEditor(Vector3[] points, Color color) { TraceLineWith(points, color, DrawEditor); }
    public static void TraceLineEditor(Transform[] points) { TraceLineWith(Positions(points), TweenDefaults.pathColor, DrawEditor); }
    public static void TraceLineEditor(Transform[] points, Color color) { TraceLineWith(Positions(points), color, DrawEditor); }
    public static void TracePath(Vector3[] points) { TracePathWith(points, TweenDefaults.pathColor, DrawWire); }
    public static void TracePath(Vector3[] points, Color color) { TracePathWith(points, color, DrawWire); }
    public static void TracePath(Transform[] points) { TracePathWith(Positions(points), TweenDefaults.pathColor, DrawWire); }
    public static void TracePath(Transform[] points, Color color) { TracePathWith(Positions(points), color, DrawWire); }
    public static void TracePathDebug(Vector3[] points) { TracePath(points); }
    public static void TracePathDebug(Vector3[] points, Color color) { TracePath(points, color); }
    public static void TracePathDebug(Transform[] points) { TracePath(points); }
    public static void TracePathDebug(Transform[] points, Color color) { TracePath(points, color); }
    public static void TracePathEditor(Vector3[] points) { TracePathWith(points, TweenDefaults.pathColor, DrawEditor); }
    public static void TracePathEditor(Vector3[] points, Color color) { TracePathWith(points, color, DrawEditor); }
    public static void TracePathEditor(Transform[] points) { TracePathWith(Positions(points), TweenDefaults.pathColor, DrawEditor); }
    public static void TracePathEditor(Transform[] points, Color color) { TracePathWith(Positions(points), color, DrawEditor); }

    public static void TraceLineWith(Vector3[] points, Color color, string mode)
    {
        Gizmos.color = color;
        for (int i = 0; i < points.Length - 1; i++)
        {
            if (mode == DrawWire)
                Gizmos.DrawLine(points[i], points[i + 1]);
            else if (mode == DrawEditor)
                Debug.LogError("Line drawing in the editor mode is not available at run time");
        }
    }

    public static void TracePathWith(Vector3[] points, Color color, string mode)
    {
        Vector3[] v = PadPath(points);
        int samples = points.Length * 20;
        Vector3 previous = SplinePoint(v, 0f);
        Gizmos.color = color;
        for (int i = 1; i <= samples; i++)
        {
            Vector3 current = SplinePoint(v, (float)i / samples);
            if (mode == DrawWire)
                Gizmos.DrawLine(current, previous);
            else if (mode == DrawEditor)
                Debug.LogError("Path drawing in the editor mode is not available at run time");
            previous = current;
        }
    }
}
