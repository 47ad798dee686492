using System.Collections.Generic;
using TalmarEngine;

// A list of items that scrolls by dragging, coasting and snapping, lays its items out along one
// axis and clips them to its viewable area.
public partial class UIScrollingList : MonoBehaviour, IUIObject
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
}
