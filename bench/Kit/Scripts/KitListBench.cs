using System.Collections.Generic;
using TalmarEngine;

// The kit's scrolling list per frame. ListMoveContent moves the content of a vertical list of list
// rows by one row (five rows fit its view, a sixth is cut at the edges) and ListClipItems clips it
// there: the same work whatever the number of rows, as the clipping walks only the rows near the
// view.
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
