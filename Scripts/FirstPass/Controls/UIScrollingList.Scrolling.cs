using System.Collections.Generic;
using TalmarEngine;

// The scrolling list's motion: scrolling to a position or an item, dragging, coasting, springing
// back past an end, snapping to the nearest item and following its slider.
public partial class UIScrollingList
{
    // ---- Scrolling.

    public float ScrollPosition { get { return scrollPosition; } set { ScrollListTo(value); } }

    public void ScrollListTo(float position)
    {
        scrollDelta = 0f;
        sampledDelta = 0f;
        scrolling = false;
        autoScrolling = false;
        PlaceContent(position);
    }

    public void ScrollToItem(IUIListObject item, float time) { ScrollToItem(item, time, snapEasing); }

    public void ScrollToItem(IUIListObject item, float time, int easing)
    {
        snappedItem = item;
        if (pendingItems.Count > 0)
            LayOutPendingNow();
        Vector3 at = item.transform.localPosition;
        float target;
        if (orientation == ListOrientation.Horizontal)
            target = Mathf.Clamp01(OfRange(direction == ListDirection.Forward ? at.x : -at.x));
        else
            target = Mathf.Clamp01(OfRange(direction == ListDirection.Forward ? -at.y : at.y));
        autoScrollCurve = VexAnimation.GetEasing((VexAnimation.EASE_CURVE)easing);
        autoScrollStart = scrollPosition;
        autoScrollTarget = target;
        autoScrollDelta = target - scrollPosition;
        autoScrollDuration = time;
        autoScrollTime = 0f;
        autoScrolling = true;
        scrollDelta = 0f;
        scrolling = false;
        if (itemSnappedDelegate != null)
            itemSnappedDelegate(snappedItem);
    }

    public void ScrollToItem(int index, float time) { ScrollToItem(index, time, snapEasing); }

    public void ScrollToItem(int index, float time, int easing)
    {
        if (index >= 0 && index < items.Count)
            ScrollToItem(items[index], time, easing);
    }

    public void ListDragged(POINTER_INFO ptr)
    {
        if (!touchScroll || !m_inputEnabled || contentRoot == null)
            return;
        autoScrolling = false;
        dragged = true;
        if (Mathf.Approximately(ptr.delta.sqrMagnitude, 0f))
        {
            scrollDelta = 0f;
            return;
        }
        Transform content = contentRoot.transform;
        var plane = new Plane(content.forward * -1f, content.position);
        float now, before;
        plane.Raycast(ptr.ray, out now);
        plane.Raycast(ptr.previousRay, out before);
        Vector3 current = transform.InverseTransformPoint(ptr.ray.origin + ptr.ray.direction * now);
        Vector3 previous = transform.InverseTransformPoint(ptr.previousRay.origin + ptr.previousRay.direction * before);
        Vector3 d = current - previous;
        scrollDelta = orientation == ListOrientation.Horizontal ? OfRange(-d.x) : OfRange(d.y);
        if (direction == ListDirection.Reverse)
            scrollDelta = -scrollDelta;
        float q = scrollPosition + scrollDelta;
        if (q > 1f)
            scrollDelta *= Mathf.Clamp01(1f - (q - 1f) / overscrollLimit);
        else if (q < 0f)
            scrollDelta *= Mathf.Clamp01(1f + q / overscrollLimit);
        PlaceContent(scrollPosition + scrollDelta);
        pointerUp = false;
        scrolling = true;
    }

    public void PointerReleased()
    {
        pointerUp = true;
        if (sampledDelta != 0f)
        {
            scrollDelta = sampledDelta;
            sampledDelta = 0f;
        }
        if (snapToItems && dragged)
            SnapToNearestItem();
        dragged = false;
    }

    public void ScrollWheel(float amount)
    {
        if (direction == ListDirection.Reverse)
            amount = -amount;
        ScrollListTo(Mathf.Clamp01(scrollPosition - OfRange(amount * wheelFactor)));
    }

    public void AddItemSnappedDelegate(ItemSnappedDelegate del) { itemSnappedDelegate += del; }
    public void RemoveItemSnappedDelegate(ItemSnappedDelegate del) { itemSnappedDelegate -= del; }

    // The scroll position eases from p back to 1 through a rotation tween of the list that turns
    // by nothing: its easing hook places the content and hands back the start it was given.
    void EaseScrollBack(float p)
    {
        EasingFunction curve = VexAnimation.GetEasing((VexAnimation.EASE_CURVE)itemEasing);
        float from = p, change = 1f - p;
        LocalRotationAnim anim = null;
        EasingFunction hook = (t, start, delta, d) =>
        {
            PlaceContent(curve(t, from, change, d));
            if (t >= d && ReferenceEquals(scrollEaser, anim))
                scrollEaser = null;
            return start;
        };
        anim = LocalRotationAnim.Launch(gameObject, VexAnimation.VALUE_MODE.Relative, Vector3.zero, hook,
            itemEaseDuration, itemEaseDelay, null, ItemEasingFinished);
        anim.Data = new Vector2(from, change);
        scrollEaser = anim;
        itemEasers.Add(anim);
    }

    void ItemEasingFinished(VexAnimation anim)
    {
        itemEasers.Remove(anim);
        if (ReferenceEquals(scrollEaser, anim))
            scrollEaser = null;
        if (itemEasers.Count == 0 && lockInputWhileEasing)
            UnlockInput();
    }

    static void LockInput()
    {
        if (UIManager.Exists())
            UIManager.Instance.LockInput();
    }

    static void UnlockInput()
    {
        if (UIManager.Exists())
            UIManager.Instance.UnlockInput();
    }

    void PlaceContent(float p)
    {
        if (float.IsNaN(p) || contentRoot == null)
            return;
        float r = Mathf.Max(scrollRange, 0f);
        if (orientation == ListOrientation.Vertical)
            contentRoot.transform.localPosition = new Vector3(0f, (direction == ListDirection.Forward ? 1f : -1f) * r * p, 0f);
        else
            contentRoot.transform.localPosition = new Vector3((direction == ListDirection.Forward ? -1f : 1f) * r * p, 0f, 0f);
        scrollPosition = p;
        ClipItems();
        if (slider != null)
            slider.Value = p;
    }

    bool Leading(IUIListObject item, float left, float right, float top, float bottom)
    {
        Vector3 at = item.transform.localPosition;
        bool forward = direction == ListDirection.Forward;
        if (orientation == ListOrientation.Horizontal)
            return forward ? at.x + item.BottomRightEdge().x >= left : at.x + item.TopLeftEdge().x <= right;
        return forward ? at.y + item.BottomRightEdge().y <= top : at.y + item.TopLeftEdge().y >= bottom;
    }

    bool Trailing(IUIListObject item, float left, float right, float top, float bottom)
    {
        Vector3 at = item.transform.localPosition;
        bool forward = direction == ListDirection.Forward;
        if (orientation == ListOrientation.Horizontal)
            return forward ? at.x + item.BottomRightEdge().x < right : at.x + item.TopLeftEdge().x > left;
        return forward ? at.y + item.BottomRightEdge().y > bottom : at.y + item.TopLeftEdge().y < top;
    }

    void ShowItem(IUIListObject item)
    {
        nextShownItems.Add(item);
        if (!item.gameObject.active)
            item.gameObject.SetActiveRecursively(true);
        item.Hide(false);
    }

    static void HideItem(IUIListObject item)
    {
        item.Hide(true);
        if (!item.Managed)
            item.gameObject.SetActiveRecursively(false);
    }

    // The items shown before that are no longer between the first and the last shown now.
    void HideLeftBehind()
    {
        int n = shownItems.Count;
        if (n == 0)
            return;
        int firstIndex = nextShownItems[0].Index, lastIndex = nextShownItems[nextShownItems.Count - 1].Index;
        if (shownItems[0].Index > lastIndex || shownItems[n - 1].Index < firstIndex)
        {
            foreach (IUIListObject item in shownItems)
                HideItem(item);
            return;
        }
        int front = 0;
        while (front < n && shownItems[front].Index < firstIndex)
            HideItem(shownItems[front++]);
        for (int back = n - 1; back >= front && shownItems[back].Index > lastIndex; back--)
            HideItem(shownItems[back]);
    }

    // Let go past an end, the list springs back over about this many seconds.
    const float OverscrollReturnSeconds = 0.166f;
    // Below this a glide's step, or a position's distance from the start, counts as none.
    const float RestEpsilon = 0.0001f;
    // The far end of the resting range: a glide stops at a position up to this value.
    const float RestUpperBound = 1.001f;

    void FrameStep()
    {
        if (pendingItems.Count > 0)
            LayOutPendingNow();
        float t = RealTime();
        frameTime = t - lastRealTime;
        lastRealTime = t;
        velocitySampleTime += frameTime;
        if ((transform.position - lastPosition).sqrMagnitude >= 1e-10f ||
            Quaternion.Dot(transform.rotation, lastRotation) <= 0.99999899f ||
            (transform.lossyScale - lastScale).sqrMagnitude >= 1e-10f)
        {
            lastPosition = transform.position;
            lastRotation = transform.rotation;
            lastScale = transform.lossyScale;
            RebuildClippingRect();
            if (reclipWhenMoved)
                ClipItems();
        }
        if (itemEasers.Count > 0)
            ClipItems();
        if (!pointerUp && velocitySampleTime >= velocitySampleInterval)
        {
            sampledDelta += (scrollDelta - sampledDelta) * Mathf.Clamp01(velocitySmoothing);
            scrollDelta = 0f;
            velocitySampleTime = velocitySampleTime % velocitySampleInterval;
        }
        if (scrolling && pointerUp && !autoScrolling)
        {
            scrollDelta -= scrollDelta * friction;
            if (scrollPosition < 0f)
            {
                scrollPosition -= scrollPosition * (frameTime / OverscrollReturnSeconds);
                scrollDelta *= Mathf.Clamp01(1f + scrollPosition / overscrollLimit);
            }
            else if (scrollPosition > 1f)
            {
                scrollPosition -= (scrollPosition - 1f) * (frameTime / OverscrollReturnSeconds);
                scrollDelta *= Mathf.Clamp01(1f - (scrollPosition - 1f) / overscrollLimit);
            }
            if (Mathf.Abs(scrollDelta) < RestEpsilon)
            {
                scrollDelta = 0f;
                if (scrollPosition > -RestEpsilon && scrollPosition < RestEpsilon)
                    scrollPosition = Mathf.Clamp01(scrollPosition);
            }
            PlaceContent(scrollPosition + scrollDelta);
            if (scrollPosition >= 0f && scrollPosition <= RestUpperBound && scrollDelta == 0f)
                scrolling = false;
        }
        else if (autoScrolling)
        {
            autoScrollTime += frameTime;
            float p;
            if (autoScrollTime >= autoScrollDuration)
            {
                autoScrolling = false;
                p = autoScrollTarget;
            }
            else
            {
                p = autoScrollCurve(autoScrollTime, autoScrollStart, autoScrollDelta, autoScrollDuration);
            }
            PlaceContent(p);
        }
    }

    // Coasting would stop where the speed, shrinking by the friction each frame, falls below the
    // rest threshold; the snap aims at the item nearest that place and takes that long.
    void SnapToNearestItem()
    {
        int count = items.Count;
        if (count == 0)
            return;
        float time, goal;
        // Without friction coasting never ends: snap at once from where the list stands.
        if (Mathf.Approximately(scrollDelta, 0f) || friction <= 0f)
        {
            time = minSnapTime;
            goal = scrollPosition;
        }
        else
        {
            goal = scrollPosition + scrollDelta / friction;
            float v = Mathf.Abs(scrollDelta);
            time = Time.fixedDeltaTime * (restDeltaLog - Mathf.Log10(v)) / Mathf.Log10((v - v * friction) / v);
            time = Mathf.Max(time, minSnapTime);
        }
        if (goal >= 1f)
        {
            ScrollToItem(count - 1, time, snapEasing);
            return;
        }
        if (goal <= 0f)
        {
            ScrollToItem(0, time, snapEasing);
            return;
        }
        int i = (int)Mathf.Clamp((count - 1) * goal, 0f, count - 1);
        float sign = orientation == ListOrientation.Horizontal ? (direction == ListDirection.Forward ? -1f : 1f)
                                                               : (direction == ListDirection.Forward ? 1f : -1f);
        int best = i;
        float bestDistance = SnapDistance(i, goal, sign);
        int step = 1;
        if (i + 1 < count && SnapDistance(i + 1, goal, sign) < bestDistance)
        {
            i++;
            best = i;
            bestDistance = SnapDistance(i, goal, sign);
        }
        else
        {
            step = -1;
        }
        for (int k = i + step; k >= 0 && k < count; k += step)
        {
            float d = SnapDistance(k, goal, sign);
            if (!(d < bestDistance))
                break;
            best = k;
            bestDistance = d;
        }
        ScrollToItem(best, time, snapEasing);
    }

    float SnapDistance(int k, float goal, float sign)
    {
        Vector3 at = items[k].transform.localPosition;
        return Mathf.Abs(goal + sign * OfRange(orientation == ListOrientation.Horizontal ? at.x : at.y));
    }

    void SliderMoved(IUIObject control)
    {
        if (slider != null)
            PlaceContent(slider.Value);
    }

    void SliderInput(ref POINTER_INFO ptr)
    {
        if (!snapToItems)
            return;
        if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Release || ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap ||
            ptr.inputEvent == POINTER_INFO.EVENT_KIND.ReleaseOff)
            SnapToNearestItem();
    }

    void PassOn(POINTER_INFO ptr)
    {
        var receiver = container as IUIObject;
        if (receiver == null)
            return;
        ptr.passedOnByControl = true;
        receiver.OnInput(ptr);
    }
}
