using System.Collections.Generic;
using TalmarEngine;

// A list of items that scrolls by dragging, coasting and snapping, lays its items out along one
// axis and clips them to its viewable area.
public class UIScrollingList : MonoBehaviour, IUIObject
{
    public UISliderControl slider;
    public Camera renderCamera;
    public GameObject[] sceneItems = new GameObject[0];
    public PrefabListItem[] prefabItems = new PrefabListItem[0];
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke;
    public SpriteMeshBuilder manager;
    [System.NonSerialized] public List<VexAnimation> itemEasers = new List<VexAnimation>();
    [System.NonSerialized] public VexAnimation scrollEaser;
    [System.NonSerialized] public IUIListObject selectedItem;
    [System.NonSerialized] public IUIObject lastClickedControl;
    [System.NonSerialized] public GameObject contentRoot;
    [System.NonSerialized] public List<IUIListObject> items = new List<IUIListObject>();
    [System.NonSerialized] public List<IUIListObject> shownItems = new List<IUIListObject>();
    [System.NonSerialized] public List<IUIListObject> nextShownItems = new List<IUIListObject>();
    [System.NonSerialized] public IUIObjectContainer container;
    [System.NonSerialized] public InputDelegate inputDelegate;
    [System.NonSerialized] public ValueChangedDelegate changeDelegate;
    [System.NonSerialized] public ItemSnappedDelegate itemSnappedDelegate;
    [System.NonSerialized] public List<IUIListObject> pendingItems = new List<IUIListObject>();
    [System.NonSerialized] public EasingFunction autoScrollCurve;
    [System.NonSerialized] public IUIListObject snappedItem;
    [System.NonSerialized] public DragDropDelegate dragDropDelegate;

    public bool touchScroll = true;
    public float wheelFactor = 100f;
    public float friction = 0.04f;
    public bool snapToItems;
    public float minSnapTime = 1f;
    public int snapEasing = 22;
    public ListOrientation orientation = ListOrientation.Horizontal;
    public ListDirection direction = ListDirection.Forward;
    public ItemAlignment alignment = ItemAlignment.Center;
    public Vector2 viewSize;
    [System.NonSerialized] public Vector2 viewSizeLocal;
    public bool sizesInPixels;
    [System.NonSerialized] public Rect3D clippingRect;
    public float itemSpacing;
    [System.NonSerialized] public float itemSpacingLocal;
    public bool spaceAtEnds = true;
    public float endPadding;
    [System.NonSerialized] public float endPaddingLocal;
    public bool activateNewItems = true;
    public bool clipItems = true;
    public bool reclipWhenMoved;
    public bool layoutOnAdd = true;
    public float dragThreshold = float.NaN;
    public bool m_releaseTargetsOnDisable;
    public int itemEasing = 22;
    public float itemEaseDuration = 0.5f;
    public float itemEaseDelay;
    public bool lockInputWhileEasing = true;
    [System.NonSerialized] public bool easeItemsNow;
    [System.NonSerialized] public bool easeScrollNow;
    public bool layoutOnEnable = true;
    [System.NonSerialized] public float contentLength;
    [System.NonSerialized] public float scrollPosition;
    public bool m_inputEnabled = true;
    [System.NonSerialized] public Vector3 lastPosition;
    [System.NonSerialized] public Quaternion lastRotation;
    [System.NonSerialized] public Vector3 lastScale;
    [System.NonSerialized] public bool started;
    [System.NonSerialized] public bool awakened;
    [System.NonSerialized] public bool insertedMidList;
    [System.NonSerialized] public bool scrolling;
    [System.NonSerialized] public bool pointerUp = true;
    [System.NonSerialized] public float velocitySmoothing = 0.06f / 0.045f;
    [System.NonSerialized] public float sampledDelta;
    [System.NonSerialized] public float overscrollLimit;
    [System.NonSerialized] public float scrollDelta;
    [System.NonSerialized] public float restDeltaLog = -4f;
    [System.NonSerialized] public float lastRealTime;
    [System.NonSerialized] public float frameTime;
    [System.NonSerialized] public float velocitySampleInterval = 0.06f;
    [System.NonSerialized] public float velocitySampleTime;
    [System.NonSerialized] public float scrollRange;
    [System.NonSerialized] public float autoScrollDuration;
    [System.NonSerialized] public float autoScrollStart;
    [System.NonSerialized] public float autoScrollTarget;
    [System.NonSerialized] public float autoScrollDelta;
    [System.NonSerialized] public float autoScrollTime;
    [System.NonSerialized] public bool autoScrolling;
    [System.NonSerialized] public bool dragged;
    [System.NonSerialized] public float unitsPerPixel;

    // The list's clock: real time since start-up, so it scrolls on while the game is paused.
    protected virtual float RealTime() { return Time.realtimeSinceStartup; }

    // ---- Life cycle.

    public void Awake() { WakeUp(); }
    public void Start() { StartUp(); }
    public void Update() { FrameStep(); }

    public void OnEnable()
    {
        gameObject.SetActiveRecursively(true);
        if (layoutOnEnable)
            PositionItems();
        ClipItems();
    }

    public void OnDisable()
    {
        if (!Application.isPlaying)
            return;
        if (AnimationRunner.Exists)
        {
            AnimationRunner.Instance.StopSubject(gameObject);
            AnimationRunner.Instance.StopSubject(this);
        }
        if (m_releaseTargetsOnDisable && UIManager.Exists())
            UIManager.Instance.Detarget(this);
    }

    public static UIScrollingList Create(string name, Vector3 pos) { return ControlSupport.NewObject<UIScrollingList>(name, pos); }

    public static UIScrollingList Create(string name, Vector3 pos, Quaternion rotation)
    {
        return ControlSupport.NewObject<UIScrollingList>(name, pos, rotation);
    }

    public void UpdateCamera()
    {
        SetUpCameraAndSizes();
        RebuildClippingRect();
        PositionItems();
    }

    public void SetViewSizeInPixels(Camera camera, int width, int height)
    {
        float u = UnitsPerPixel(camera);
        viewSizeLocal = new Vector2(width * u, height * u);
        RebuildClippingRect();
        PositionItems();
    }

    // ---- Items.

    public void AddItem(GameObject itemObject)
    {
        WakeUp();
        StartUp();
        var item = itemObject != null ? itemObject.GetComponent(typeof(IUIListObject)) as IUIListObject : null;
        if (item == null)
        {
            Debug.LogWarning(KitNames.NotAListItem(itemObject, this));
            return;
        }
        InsertItem(item, items.Count, null, false);
    }

    public void AddItem(IUIListObject item)
    {
        WakeUp();
        StartUp();
        InsertItem(item, items.Count, null, false);
    }

    public void AddItem(IUIListObject item, string text)
    {
        WakeUp();
        StartUp();
        InsertItem(item, items.Count, text, false);
    }

    public void InsertItem(IUIListObject item, int position) { InsertItem(item, position, null, false); }
    public void InsertItem(IUIListObject item, int position, bool doEasing) { InsertItem(item, position, null, doEasing); }
    public void InsertItem(IUIListObject item, int position, string text) { InsertItem(item, position, text, false); }

    public void InsertItem(IUIListObject item, int position, string text, bool doEasing)
    {
        easeItemsNow = doEasing && position < items.Count;
        easeScrollNow = doEasing;
        WakeUp();
        StartUp();
        GameObject go = item.gameObject;
        if (activateNewItems && !go.active)
            go.SetActiveRecursively(true);
        if (!gameObject.active)
            go.SetActiveRecursively(false);
        go.layer = gameObject.layer;
        if (container != null)
            container.AddChild(go);
        Transform t = item.transform;
        t.parent = contentRoot.transform;
        t.localRotation = Quaternion.identity;
        t.localScale = Vector3.one;
        t.localPosition = Vector3.zero;
        item.List = this;
        if (text != null)
            item.Text = text;
        position = Mathf.Clamp(position, 0, items.Count);
        if (clipItems)
        {
            item.Hide(true);
            if (!item.Managed)
                go.SetActiveRecursively(false);
        }
        item.Index = position;
        pendingItems.Add(item);
        if (position != items.Count)
        {
            insertedMidList = true;
            items.Insert(position, item);
            PlaceAmongShown(item);
        }
        else
        {
            items.Add(item);
            shownItems.Add(item);
        }
        if (!layoutOnAdd)
            return;
        if (insertedMidList || easeItemsNow)
        {
            PositionItems();
            // Laid out now: the next frame must not lay them out again, which would end the
            // easings this layout started.
            insertedMidList = false;
            pendingItems.Clear();
        }
        else
        {
            LayOutPendingItems();
        }
    }

    public IUIListObject CreateItem(GameObject prefab)
    {
        WakeUp();
        StartUp();
        return CreateItem(prefab, items.Count, null, false);
    }

    public IUIListObject CreateItem(GameObject prefab, string text)
    {
        WakeUp();
        StartUp();
        return CreateItem(prefab, items.Count, text, false);
    }

    public IUIListObject CreateItem(GameObject prefab, int position) { return CreateItem(prefab, position, null, false); }
    public IUIListObject CreateItem(GameObject prefab, int position, bool doEasing) { return CreateItem(prefab, position, null, doEasing); }
    public IUIListObject CreateItem(GameObject prefab, int position, string text) { return CreateItem(prefab, position, text, false); }

    public IUIListObject CreateItem(GameObject prefab, int position, string text, bool doEasing)
    {
        var proto = prefab != null ? prefab.GetComponent(typeof(IUIListObject)) as IUIListObject : null;
        if (proto == null)
            return null;
        proto.RenderCamera = renderCamera;
        GameObject made;
        if (manager != null)
        {
            if (proto.IsContainer())
            {
                made = (GameObject)Instantiate(prefab);
                foreach (Component sprite in made.GetComponentsInChildren(typeof(SpriteRoot), true))
                    manager.Attach((SpriteRoot)sprite);
            }
            else
            {
                SpriteRoot sprite = manager.SpawnSprite(prefab);
                if (sprite == null)
                    return null;
                made = sprite.gameObject;
            }
        }
        else
        {
            made = (GameObject)Instantiate(prefab);
        }
        var item = made.GetComponent(typeof(IUIListObject)) as IUIListObject;
        if (item == null)
            return null;
        InsertItem(item, position, text, doEasing);
        return item;
    }

    public void RemoveItem(int index, bool destroy) { RemoveItem(index, destroy, false); }

    public void RemoveItem(int index, bool destroy, bool doEasing)
    {
        if (index < 0 || index >= items.Count)
            return;
        easeItemsNow = doEasing && index != items.Count - 1;
        easeScrollNow = doEasing;
        IUIListObject item = items[index];
        if (container != null)
            container.RemoveChild(item.gameObject);
        if (ReferenceEquals(selectedItem, item))
        {
            selectedItem = null;
            item.Selected = false;
        }
        if (lastClickedControl != null &&
            (ReferenceEquals(lastClickedControl, item) || ReferenceEquals(lastClickedControl.Container, item)))
            lastClickedControl = null;
        shownItems.Remove(item);
        if (destroy)
        {
            item.Delete();
            Destroy(item.gameObject);
        }
        else
        {
            item.transform.parent = null;
            item.gameObject.SetActiveRecursively(false);
        }
        items.RemoveAt(index);
        RepositionItems();
    }

    public void RemoveItem(IUIListObject item, bool destroy) { RemoveItem(item, destroy, false); }

    public void RemoveItem(IUIListObject item, bool destroy, bool doEasing)
    {
        for (int i = 0; i < items.Count; i++)
            if (ReferenceEquals(items[i], item))
            {
                RemoveItem(i, destroy, doEasing);
                return;
            }
    }

    public void ClearList(bool destroy)
    {
        if (container != null)
            foreach (IUIListObject item in items)
                container.RemoveChild(item.gameObject);
        selectedItem = null;
        lastClickedControl = null;
        foreach (IUIListObject item in items)
        {
            item.transform.parent = null;
            if (destroy)
                Destroy(item.gameObject);
            else
                item.gameObject.SetActiveRecursively(false);
        }
        shownItems.Clear();
        items.Clear();
        RepositionItems();
    }

    public int Count { get { return items.Count; } }
    public IUIListObject GetItem(int index) { return index >= 0 && index < items.Count ? items[index] : null; }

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

    // ---- Selection and clicks.

    public IUIListObject SelectedItem
    {
        get { return selectedItem; }
        set
        {
            IUIListObject old = selectedItem;
            if (old != null)
                old.Selected = false;
            if (value == null)
            {
                selectedItem = null;
                return;
            }
            selectedItem = value;
            value.Selected = true;
            if (!ReferenceEquals(value, old) && changeDelegate != null)
                changeDelegate(this);
        }
    }

    public void SetSelectedItem(int index)
    {
        IUIListObject old = selectedItem;
        if (index < 0 || index >= items.Count)
        {
            if (old == null)
                return;
            old.Selected = false;
            selectedItem = null;
            if (changeDelegate != null)
                changeDelegate(this);
            return;
        }
        if (old != null)
            old.Selected = false;
        selectedItem = items[index];
        selectedItem.Selected = true;
        if (!ReferenceEquals(selectedItem, old) && changeDelegate != null)
            changeDelegate(this);
    }

    public IUIObject LastClickedControl { get { return lastClickedControl; } }
    public IUIListObject SnappedItem { get { return snappedItem; } }

    public void DidSelect(IUIListObject item)
    {
        if (selectedItem != null)
            selectedItem.Selected = false;
        selectedItem = item;
        item.Selected = true;
        DidClick(item);
    }

    public void DidClick(IUIObject control)
    {
        lastClickedControl = control;
        if (scriptWithMethodToInvoke != null)
            scriptWithMethodToInvoke.Invoke(methodToInvoke, 0f);
        if (changeDelegate != null)
            changeDelegate(this);
    }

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

    // ---- The control interface.

    public bool inputEnabled
    {
        get { return m_inputEnabled; }
        set
        {
            m_inputEnabled = value;
            foreach (IUIListObject item in items)
                item.inputEnabled = value;
        }
    }

    public bool releaseTargetsOnDisable { get { return m_releaseTargetsOnDisable; } set { m_releaseTargetsOnDisable = value; } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }

    public IUIObjectContainer Container
    {
        get { return container; }
        set
        {
            if (ReferenceEquals(value, container))
            {
                container = value;
                return;
            }
            if (container != null)
                foreach (IUIListObject item in items)
                    container.RemoveChild(item.gameObject);
            container = value;
            if (value != null)
                foreach (IUIListObject item in items)
                    value.AddChild(item.gameObject);
        }
    }

    // Walks up from the parent: the container's own transform takes the list; another container
    // on the way keeps it.
    public bool AcceptContainer(IUIObjectContainer container)
    {
        if (!UIPanelBase.IsNearestContainer(transform, container))
            return false;
        Container = container;
        return true;
    }

    public bool GotFocus() { return false; }

    public void OnInput(POINTER_INFO ptr)
    {
        if (!m_inputEnabled)
        {
            PassOn(ptr);
            return;
        }
        float threshold = dragThreshold;
        if ((ptr.position - ptr.pressPosition).sqrMagnitude > threshold * threshold)
        {
            ptr.isTap = false;
            if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap)
                ptr.inputEvent = POINTER_INFO.EVENT_KIND.Release;
        }
        else
        {
            ptr.isTap = true;
        }
        if (inputDelegate != null)
        {
            inputDelegate(ref ptr);
            // The delegate is a script: the list may be gone after it.
            if (this == null)
                return;
        }
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.NoChange:
                if (ptr.held)
                    ListDragged(ptr);
                break;
            case POINTER_INFO.EVENT_KIND.Release:
            case POINTER_INFO.EVENT_KIND.Tap:
            case POINTER_INFO.EVENT_KIND.ReleaseOff:
                PointerReleased();
                break;
            case POINTER_INFO.EVENT_KIND.Drag:
                if (!ptr.isTap)
                    ListDragged(ptr);
                break;
        }
        if (ptr.delta.z != 0f && ptr.type != POINTER_INFO.POINTER_KIND.Ray)
            ScrollWheel(ptr.delta.z);
        PassOn(ptr);
    }

    public void SetInputDelegate(InputDelegate del) { inputDelegate = del; }
    public void AddInputDelegate(InputDelegate del) { inputDelegate += del; }
    public void RemoveInputDelegate(InputDelegate del) { inputDelegate -= del; }
    public void SetValueChangedDelegate(ValueChangedDelegate del) { changeDelegate = del; }
    public void AddValueChangedDelegate(ValueChangedDelegate del) { changeDelegate += del; }
    public void RemoveValueChangedDelegate(ValueChangedDelegate del) { changeDelegate -= del; }

    // The list is never dragged itself.
    public object data { get { return null; } set { } }
    public bool draggable { get { return false; } set { } }
    public LayerMask dropMask { get { return -1; } set { } }
    public bool dragging { get { return false; } set { } }
    public GameObject dropTarget { get { return null; } set { } }
    public bool dropHandled { get { return false; } set { } }
    public float dragOffset { get { return 0f; } set { } }
    public int dragEasing { get { return -1; } set { } }
    public float dragEasingDuration { get { return 0f; } set { } }
    public void DragUpdatePosition(POINTER_INFO ptr) { }
    public void CancelDrag() { }

    public void OnDragDropEvent(VexDragDropParams parms)
    {
        if (dragDropDelegate != null)
            dragDropDelegate(parms);
    }

    public void AddDragDropDelegate(DragDropDelegate del) { dragDropDelegate += del; }
    public void RemoveDragDropDelegate(DragDropDelegate del) { dragDropDelegate -= del; }
    public void SetDragDropDelegate(DragDropDelegate del) { dragDropDelegate = del; }
    public void SetDragInputDelegate(InputDelegate del) { }
    public void AddDragInputDelegate(InputDelegate del) { }
    public void RemoveDragInputDelegate(InputDelegate del) { }
    public InputDelegate GetDragInputDelegate() { return null; }

    // ---- Authoring tools only.

    // The outline of the viewable area, in the list's plane.
    public void OnDrawGizmos()
    {
        SetUpCameraAndSizes();
        Vector3 scale = transform.lossyScale;
        Vector3 right = transform.right * (viewSizeLocal.x * 0.5f * scale.x);
        Vector3 up = transform.up * (viewSizeLocal.y * 0.5f * scale.y);
        Vector3 at = transform.position;
        Vector3 tl = at - right + up, tr = at + right + up, br = at + right - up, bl = at - right - up;
        Gizmos.color = new Color(1f, 0f, 0.5f, 1f);
        Gizmos.DrawLine(tl, tr);
        Gizmos.DrawLine(tr, br);
        Gizmos.DrawLine(br, bl);
        Gizmos.DrawLine(bl, tl);
    }

    // The inspector's choice of the script and method a click invokes.
    public void ChooseInvokedScript(IScriptSelector selector)
    {
        scriptWithMethodToInvoke = selector.SelectScript(scriptWithMethodToInvoke, ref methodToInvoke);
    }

    // ---- Helpers.

    void WakeUp()
    {
        if (awakened)
            return;
        awakened = true;
        contentRoot = new GameObject(KitNames.ListContentName);
        Transform t = contentRoot.transform;
        t.parent = transform;
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = Vector3.one;
        if (direction == ListDirection.Reverse)
            scrollPosition = 1f;
        autoScrollCurve = VexAnimation.GetEasing((VexAnimation.EASE_CURVE)snapEasing);
        velocitySmoothing = velocitySampleInterval / 0.045f;
    }

    void StartUp()
    {
        if (started)
            return;
        WakeUp();
        started = true;
        SetUpCameraAndSizes();
        lastRealTime = RealTime();
        lastPosition = transform.position;
        lastRotation = transform.rotation;
        lastScale = transform.lossyScale;
        RebuildClippingRect();
        if (slider != null)
        {
            slider.AddValueChangedDelegate(SliderMoved);
            slider.AddInputDelegate(SliderInput);
        }
        if (collider == null && touchScroll)
        {
            BoxCollider box = gameObject.AddComponent<BoxCollider>();
            box.size = new Vector3(viewSizeLocal.x, viewSizeLocal.y, 0.001f);
            box.center = Vector3.forward * 0.01f;
            box.isTrigger = true;
        }
        if (sceneItems != null)
            foreach (GameObject go in sceneItems)
                if (go != null)
                    AddItem(go);
        if (prefabItems != null)
            for (int i = 0; i < prefabItems.Length; i++)
            {
                PrefabListItem entry = prefabItems[i];
                if (entry == null)
                    continue;
                GameObject prefab = entry.item;
                if (prefab == null && prefabItems[0] != null)
                    prefab = prefabItems[0].item;
                if (prefab == null)
                    continue;
                CreateItem(prefab, string.IsNullOrEmpty(entry.itemText) ? null : entry.itemText);
            }
        if (float.IsNaN(dragThreshold) && UIManager.Exists())
            dragThreshold = UIManager.Instance.dragThreshold;
    }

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
