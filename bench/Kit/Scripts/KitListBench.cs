using System.Collections.Generic;
using TalmarEngine;

// The kit's scrolling list per frame. ListMoveContent moves the content of a vertical list of list
// rows by one row (five rows fit its view, a sixth is cut at the edges) and ListClipItems clips it
// there: the same work whatever the number of rows, as the clipping walks only the rows near the
// view.
// PlainClipRows is ListClipItems's reference: the same clipping done plainly over rows of the same
// size (a game object with its own quad mesh each, under one content transform, moved by one row a
// frame as PlainMoveContent moves them): the rows near the view are found from the content's place,
// the row that came into view is activated and the one that left deactivated, the two rows the
// view's edges cut get their quad's corners and UVs cut at the edge (the view's rectangle taken into
// the row's space), and the row that was cut before and is whole now gets its whole quad back.
// PlainPlaceVisible sets the local positions of five transforms, the least a frame of a moving
// list does. ListPositionItems lays a list of rows out in full (each row's edges and collider, its
// place, the length and range, the clipping). Each answers a checksum so the work cannot be skipped.
public static class KitListBench
{
    const float RowHeight = 10f;
    const int Visible = 5;
    static readonly Dictionary<int, UIScrollingList> s_Lists = new Dictionary<int, UIScrollingList>();
    static readonly Dictionary<int, int> s_Steps = new Dictionary<int, int>();
    static Transform[] s_Plain;
    static int s_PlainStep;
    static readonly Dictionary<int, PlainRows> s_PlainLists = new Dictionary<int, PlainRows>();

    // Rows of the list's size under one content transform, each with its own quad mesh; row i's
    // centre lies i rows below the content's origin, half a row off the view's edges.
    sealed class PlainRows
    {
        public Transform content;
        public GameObject[] rows;
        public Mesh[] meshes;
        public bool[] cut;
        public int first = -1, last = -1, step;
        public readonly Vector3[] corners = new Vector3[4];
        public readonly Vector2[] uvs = new Vector2[4];
    }

    static PlainRows PlainRowsOf(int count)
    {
        PlainRows plain;
        if (s_PlainLists.TryGetValue(count, out plain))
            return plain;
        plain = new PlainRows();
        plain.content = new GameObject("Bench plain content").transform;
        plain.content.position = new Vector3(100f, 0f, 10f * s_PlainLists.Count);
        plain.rows = new GameObject[count];
        plain.meshes = new Mesh[count];
        plain.cut = new bool[count];
        for (int i = 0; i < count; i++)
        {
            var row = new GameObject("Bench plain row");
            row.transform.parent = plain.content;
            row.transform.localPosition = new Vector3(0f, -(i + 0.5f) * RowHeight, 0f);
            var mesh = new Mesh();
            WholeQuad(plain);
            mesh.vertices = plain.corners;
            mesh.uv = plain.uvs;
            mesh.triangles = new[] { 0, 3, 1, 3, 2, 1 };
            ((MeshFilter)row.AddComponent(typeof(MeshFilter))).mesh = mesh;
            row.AddComponent(typeof(MeshRenderer));
            row.SetActiveRecursively(false);
            plain.rows[i] = row;
            plain.meshes[i] = mesh;
        }
        s_PlainLists[count] = plain;
        return plain;
    }

    static void WholeQuad(PlainRows plain) { CutQuad(plain, -RowHeight * 0.5f, RowHeight * 0.5f); }

    // The row's quad (8 wide, a row high) between local heights low and high, its UVs cut alike.
    static void CutQuad(PlainRows plain, float low, float high)
    {
        float v0 = low / RowHeight + 0.5f, v1 = high / RowHeight + 0.5f;
        plain.corners[0] = new Vector3(-4f, high, 0f);
        plain.corners[1] = new Vector3(-4f, low, 0f);
        plain.corners[2] = new Vector3(4f, low, 0f);
        plain.corners[3] = new Vector3(4f, high, 0f);
        plain.uvs[0] = new Vector2(0f, v1);
        plain.uvs[1] = new Vector2(0f, v0);
        plain.uvs[2] = new Vector2(1f, v0);
        plain.uvs[3] = new Vector2(1f, v1);
    }

    // Moves the plain rows' content by one row, as ListMoveContent moves the list's.
    public static double PlainMoveContent(int count, int iterations)
    {
        PlainRows plain = PlainRowsOf(count);
        int stops = count - Visible;
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            plain.step = (plain.step + 1) % (stops + 1);
            plain.content.localPosition = new Vector3(100f, (plain.step - 0.5f) * RowHeight, plain.content.localPosition.z);
            sum += plain.step + 1;
        }
        return sum;
    }

    public static double PlainClipRows(int count, int iterations)
    {
        PlainRows plain = PlainRowsOf(count);
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            // The view spans Visible rows from the content's origin down, in the content's space.
            float top = -plain.content.localPosition.y, bottom = top - Visible * RowHeight;
            int first = Mathf.Clamp((int)(-top / RowHeight), 0, count - 1);
            int last = Mathf.Clamp((int)(-bottom / RowHeight), 0, count - 1);
            for (int i = plain.first; i >= 0 && i <= plain.last; i++)
                if (i < first || i > last)
                    plain.rows[i].SetActiveRecursively(false);
            Vector3 viewTop = plain.content.TransformPoint(0f, top, 0f), viewBottom = plain.content.TransformPoint(0f, bottom, 0f);
            for (int i = first; i <= last; i++)
            {
                GameObject row = plain.rows[i];
                if (!row.active)
                    row.SetActiveRecursively(true);
                // The view's edges taken into the row's space, as a clip rectangle is.
                Matrix4x4 toRow = row.transform.worldToLocalMatrix;
                float high = Mathf.Min(toRow.MultiplyPoint3x4(viewTop).y, RowHeight * 0.5f);
                float low = Mathf.Max(toRow.MultiplyPoint3x4(viewBottom).y, -RowHeight * 0.5f);
                bool cut = low > -RowHeight * 0.5f + 1e-4f || high < RowHeight * 0.5f - 1e-4f;
                if (!cut && !plain.cut[i])
                    continue;
                CutQuad(plain, low, high);
                plain.meshes[i].vertices = plain.corners;
                plain.meshes[i].uv = plain.uvs;
                plain.cut[i] = cut;
                sum += high - low;
            }
            plain.first = first;
            plain.last = last;
            sum += last - first + 1;
        }
        return sum;
    }

    static UIScrollingList ListOf(int count)
    {
        UIScrollingList list;
        if (s_Lists.TryGetValue(count, out list))
            return list;
        list = UIScrollingList.Create("Bench list", new Vector3(0f, 0f, 10f * s_Lists.Count));
        list.orientation = ListOrientation.Vertical;
        list.viewSize = new Vector2(10f, Visible * RowHeight);
        list.dragThreshold = 8f;
        list.layoutOnAdd = false;
        for (int i = 0; i < count; i++)
        {
            UIListEntry row = UIListEntry.Create("Bench row", Vector3.zero);
            row.pivot = SpriteRoot.PIVOT.Middle;
            row.Start();
            row.Resize(8f, RowHeight);
            list.AddItem(row);
        }
        list.PositionItems();
        s_Lists[count] = list;
        s_Steps[count] = 0;
        return list;
    }

    // Moves the content of the list by one row the way the list places it, without the clipping.
    public static double ListMoveContent(int count, int iterations)
    {
        UIScrollingList list = ListOf(count);
        int stops = count - Visible;
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            int step = s_Steps[count] = (s_Steps[count] + 1) % (stops + 1);
            list.scrollPosition = step * RowHeight / list.ScrollRange;
            list.contentRoot.transform.localPosition = new Vector3(0f, step * RowHeight, 0f);
            sum += step + 1;
        }
        return sum;
    }

    public static double ListClipItems(int count, int iterations)
    {
        UIScrollingList list = ListOf(count);
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            list.ClipItems();
            sum += list.shownItems.Count;
        }
        return sum;
    }

    public static double PlainPlaceVisible(int count, int iterations)
    {
        if (s_Plain == null)
        {
            s_Plain = new Transform[Visible];
            for (int i = 0; i < Visible; i++)
                s_Plain[i] = new GameObject("Bench plain").transform;
        }
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            float y = (++s_PlainStep % 64 + Visible) * RowHeight;
            for (int i = 0; i < Visible; i++)
            {
                s_Plain[i].localPosition = new Vector3(0f, y - i * RowHeight, 0f);
                sum += s_Plain[i].localPosition.y;
            }
        }
        return sum;
    }

    public static double ListPositionItems(int count, int iterations)
    {
        UIScrollingList list = ListOf(count);
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            list.PositionItems();
            sum += list.ContentLength;
        }
        return sum;
    }
}
