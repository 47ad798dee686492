using System.Collections.Generic;
using TalmarEngine;

// The scrolling list's layout: where each item goes along the axis, the content's length, the
// view's size in world units and the clipping rectangle.
public partial class UIScrollingList
{
    // ---- Layout and clipping.

    public void PositionItems() { LayOut(true); }
    public void RepositionItems() { LayOut(false); }

    public void ClipItems()
    {
        if (contentRoot == null || items.Count == 0 || !clipItems || !gameObject.active)
            return;
        Vector3 m = contentRoot.transform.localPosition;
        float halfW = viewSizeLocal.x * 0.5f, halfH = viewSizeLocal.y * 0.5f;
        float left = -halfW - m.x, right = halfW - m.x, top = halfH - m.y, bottom = -halfH - m.y;
        int count = items.Count;
        int k = (int)((count - 1) * Mathf.Clamp01(scrollPosition));
        int first;
        if (Leading(items[k], left, right, top, bottom))
        {
            int j = k - 1;
            while (j >= 0 && Leading(items[j], left, right, top, bottom))
                j--;
            first = j + 1;
        }
        else
        {
            int j = k + 1;
            while (j < count && !Leading(items[j], left, right, top, bottom))
                j++;
            if (j >= count)
                return;
            first = j;
        }
        nextShownItems.Clear();
        IUIListObject head = items[first];
        ShowItem(head);
        head.ClippingRect = clippingRect;
        if (Trailing(head, left, right, top, bottom))
        {
            for (int j = head.Index + 1; j < count; j++)
            {
                IUIListObject item = items[j];
                ShowItem(item);
                if (Trailing(item, left, right, top, bottom))
                {
                    item.Clipped = false;
                }
                else
                {
                    item.ClippingRect = clippingRect;
                    break;
                }
            }
        }
        HideLeftBehind();
        List<IUIListObject> former = shownItems;
        shownItems = nextShownItems;
        nextShownItems = former;
        nextShownItems.Clear();
    }

    public float ContentLength { get { return contentLength; } }
    public float ScrollRange { get { return scrollRange; } }

    void SetUpCameraAndSizes()
    {
        if (renderCamera == null)
        {
            UIManager ui = UIManager.Exists() ? UIManager.Instance : null;
            if (ui != null && ui.uiCameras != null && ui.uiCameras.Length > 0 && ui.uiCameras[0] != null && ui.uiCameras[0].camera != null)
                renderCamera = ui.uiCameras[0].camera;
            else
                renderCamera = Camera.main;
        }
        if (sizesInPixels)
        {
            if (renderCamera == null)
                return;
            float u = UnitsPerPixel(renderCamera);
            unitsPerPixel = u;
            viewSizeLocal = viewSize * u;
            itemSpacingLocal = itemSpacing * u;
            endPaddingLocal = endPadding * u;
        }
        else
        {
            viewSizeLocal = viewSize;
            itemSpacingLocal = itemSpacing;
            endPaddingLocal = endPadding;
        }
    }

    // Local units per screen pixel at the list's depth in front of the camera.
    float UnitsPerPixel(Camera camera)
    {
        var plane = new Plane(camera.transform.forward, camera.transform.position);
        float d = plane.GetDistanceToPoint(transform.position);
        return Vector3.Distance(camera.ScreenToWorldPoint(new Vector3(0f, 1f, d)), camera.ScreenToWorldPoint(new Vector3(0f, 0f, d)));
    }

    void RebuildClippingRect()
    {
        float halfW = viewSizeLocal.x * 0.5f, halfH = viewSizeLocal.y * 0.5f;
        var local = new Rect3D(new Vector3(-halfW, halfH, 0f), new Vector3(halfW, halfH, 0f), new Vector3(-halfW, -halfH, 0f));
        clippingRect = Rect3D.Transformed(local, transform.localToWorldMatrix);
        foreach (IUIListObject item in items)
        {
            SpriteText shown = item.TextObject;
            if (shown != null)
                shown.ClipRegion = clippingRect;
        }
    }

    // A length along the axis as a share of the scroll range; nothing when the content does not
    // scroll (it fits the view or is shorter), so no division by a range of 0 reaches the list.
    float OfRange(float length) { return scrollRange > 0f ? length / scrollRange : 0f; }

    void PlaceAmongShown(IUIListObject item)
    {
        if (shownItems.Count == 0)
        {
            shownItems.Add(item);
            return;
        }
        if (item.Index <= 0)
            return;
        int at = shownItems.IndexOf(items[item.Index - 1]);
        if (at >= 0)
            shownItems.Insert(at + 1, item);
        else if (shownItems[0].Index >= item.Index)
            shownItems.Insert(0, item);
        else
            shownItems.Add(item);
    }

    void LayOutPendingNow()
    {
        if (insertedMidList || easeItemsNow)
            PositionItems();
        else
            LayOutPendingItems();
        insertedMidList = false;
        pendingItems.Clear();
    }

    void LayOut(bool refresh)
    {
        if (itemEasers.Count > 0)
        {
            foreach (VexAnimation anim in itemEasers.ToArray())
            {
                anim.CompletedHandler = null;
                AnimationRunner.Instance.StopAnimation(anim, true);
            }
            itemEasers.Clear();
            scrollEaser = null;
            if (lockInputWhileEasing)
                UnlockInput();
        }
        float W = viewSizeLocal.x, H = viewSizeLocal.y, s = itemSpacingLocal, e = endPaddingLocal;
        float a = spaceAtEnds ? s : 0f;
        bool forward = direction == ListDirection.Forward;
        contentLength = 0f;
        if (orientation == ListOrientation.Horizontal)
        {
            float x = forward ? -W * 0.5f + a + e : W * 0.5f - a - e;
            for (int i = 0; i < items.Count; i++)
            {
                IUIListObject item = items[i];
                if (refresh)
                {
                    item.FindOuterEdges();
                    item.UpdateCollider();
                }
                Vector2 tl = item.TopLeftEdge(), br = item.BottomRightEdge();
                var target = new Vector3(forward ? x - tl.x : x - br.x, CrossY(tl, br, H), 0f);
                float w = br.x - tl.x + s;
                x += forward ? w : -w;
                contentLength += w;
                item.Index = i;
                PlaceItem(item, target);
            }
        }
        else
        {
            float y = forward ? H * 0.5f - a - e : -H * 0.5f + a + e;
            for (int i = 0; i < items.Count; i++)
            {
                IUIListObject item = items[i];
                if (refresh)
                {
                    item.FindOuterEdges();
                    item.UpdateCollider();
                }
                Vector2 tl = item.TopLeftEdge(), br = item.BottomRightEdge();
                var target = new Vector3(CrossX(tl, br, W), forward ? y - tl.y : y - br.y, 0f);
                float h = tl.y - br.y + s;
                y += forward ? -h : h;
                contentLength += h;
                item.Index = i;
                PlaceItem(item, target);
            }
        }
        if (!spaceAtEnds && items.Count > 0)
            contentLength -= s;
        UpdateContentLength(0f);
        ClipItems();
        if (itemEasers.Count > 0 && lockInputWhileEasing)
            LockInput();
        easeItemsNow = false;
    }

    float CrossY(Vector2 tl, Vector2 br, float H)
    {
        switch (alignment)
        {
            case ItemAlignment.TopOrLeft: return H * 0.5f - tl.y;
            case ItemAlignment.BottomOrRight: return -H * 0.5f - br.y;
            default: return 0f;
        }
    }

    float CrossX(Vector2 tl, Vector2 br, float W)
    {
        switch (alignment)
        {
            case ItemAlignment.TopOrLeft: return -W * 0.5f - tl.x;
            case ItemAlignment.BottomOrRight: return W * 0.5f - br.x;
            default: return 0f;
        }
    }

    void PlaceItem(IUIListObject item, Vector3 target)
    {
        if (easeItemsNow && !pendingItems.Contains(item))
        {
            LocalPositionAnim anim = LocalPositionAnim.Launch(item.gameObject, VexAnimation.VALUE_MODE.Absolute, target,
                VexAnimation.GetEasing((VexAnimation.EASE_CURVE)itemEasing), itemEaseDuration, itemEaseDelay, null, ItemEasingFinished);
            itemEasers.Add(anim);
        }
        else
        {
            item.transform.localPosition = target;
        }
    }

    // Only items appended since the last layout: each goes after the item before it.
    void LayOutPendingItems()
    {
        float W = viewSizeLocal.x, H = viewSizeLocal.y, s = itemSpacingLocal, e = endPaddingLocal;
        float a = spaceAtEnds ? s : 0f;
        bool forward = direction == ListDirection.Forward;
        bool horizontal = orientation == ListOrientation.Horizontal;
        float added = 0f;
        IUIListObject previous = null;
        foreach (IUIListObject entry in pendingItems)
        {
            if (entry == null)
                continue;
            int k = entry.Index;
            // An entry removed since it was added is no longer where its index says.
            if (k < 0 || k >= items.Count)
                continue;
            IUIListObject item = items[k];
            item.FindOuterEdges();
            item.UpdateCollider();
            Vector2 tl = item.TopLeftEdge(), br = item.BottomRightEdge();
            float x, y, length;
            if (horizontal)
            {
                if (k > 0)
                {
                    previous = items[k - 1];
                    float px = previous.transform.localPosition.x, pbr = previous.BottomRightEdge().x;
                    x = forward ? px + pbr + s - tl.x : px - pbr - s + tl.x;
                }
                else
                {
                    x = forward ? -W * 0.5f - tl.x + a + e : W * 0.5f - br.x - a - e;
                }
                y = CrossY(tl, br, H);
                length = br.x - tl.x;
            }
            else
            {
                if (k > 0)
                {
                    previous = items[k - 1];
                    float py = previous.transform.localPosition.y, pbr = previous.BottomRightEdge().y;
                    y = forward ? py + pbr - s - tl.y : py - pbr + s + tl.y;
                }
                else
                {
                    y = forward ? H * 0.5f - tl.y - a - e : -H * 0.5f - br.y + a + e;
                }
                x = CrossX(tl, br, W);
                length = tl.y - br.y;
            }
            if ((k > 0 || spaceAtEnds) && previous != null)
                length += s;
            added += length;
            item.transform.localPosition = new Vector3(x, y, 0f);
        }
        UpdateContentLength(added);
        ClipItems();
        pendingItems.Clear();
    }

    void UpdateContentLength(float change)
    {
        float r0 = scrollRange;
        float s = itemSpacingLocal, e = endPaddingLocal;
        float ends = (spaceAtEnds ? 2f * s : 0f) + 2f * e;
        contentLength += change;
        float L = orientation == ListOrientation.Horizontal ? viewSizeLocal.x : viewSizeLocal.y;
        scrollRange = contentLength + ends - L;
        // A content that fits the view (or is shorter) does not scroll: no pull beyond its ends
        // and no position but 0.
        overscrollLimit = scrollRange > 0f ? L / scrollRange * 0.5f : 0f;
        float p = scrollRange > 0f ? r0 * scrollPosition / scrollRange : 0f;
        if (easeScrollNow && p > 1f)
            EaseScrollBack(p);
        else
            PlaceContent(Mathf.Clamp01(p));
        easeScrollNow = false;
    }
}
