using System.Collections.Generic;
using TalmarEngine;

// A list of items that scrolls by dragging, coasting and snapping, lays its items out along one
// axis and clips them to its viewable area.
[ContractShell]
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

    public void Awake() { ContractShellAttribute.NotBuilt("UIScrollingList.Awake"); }
    public void Start() { ContractShellAttribute.NotBuilt("UIScrollingList.Start"); }
    public void Update() { ContractShellAttribute.NotBuilt("UIScrollingList.Update"); }
    public void OnEnable() { ContractShellAttribute.NotBuilt("UIScrollingList.OnEnable"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("UIScrollingList.OnDisable"); }
    public static UIScrollingList Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIScrollingList>("UIScrollingList.Create"); }
    public static UIScrollingList Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIScrollingList>("UIScrollingList.Create"); }
    public void UpdateCamera() { ContractShellAttribute.NotBuilt("UIScrollingList.UpdateCamera"); }
    public void SetViewSizeInPixels(Camera camera, int width, int height) { ContractShellAttribute.NotBuilt("UIScrollingList.SetViewSizeInPixels"); }
    public void AddItem(GameObject itemObject) { ContractShellAttribute.NotBuilt("UIScrollingList.AddItem"); }
    public void AddItem(IUIListObject item) { ContractShellAttribute.NotBuilt("UIScrollingList.AddItem"); }
    public void AddItem(IUIListObject item, string text) { ContractShellAttribute.NotBuilt("UIScrollingList.AddItem"); }
    public void InsertItem(IUIListObject item, int position) { ContractShellAttribute.NotBuilt("UIScrollingList.InsertItem"); }
    public void InsertItem(IUIListObject item, int position, bool doEasing) { ContractShellAttribute.NotBuilt("UIScrollingList.InsertItem"); }
    public void InsertItem(IUIListObject item, int position, string text) { ContractShellAttribute.NotBuilt("UIScrollingList.InsertItem"); }
    public void InsertItem(IUIListObject item, int position, string text, bool doEasing) { ContractShellAttribute.NotBuilt("UIScrollingList.InsertItem"); }
    public IUIListObject CreateItem(GameObject prefab) { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.CreateItem"); }
    public IUIListObject CreateItem(GameObject prefab, string text) { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.CreateItem"); }
    public IUIListObject CreateItem(GameObject prefab, int position) { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.CreateItem"); }
    public IUIListObject CreateItem(GameObject prefab, int position, bool doEasing) { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.CreateItem"); }
    public IUIListObject CreateItem(GameObject prefab, int position, string text) { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.CreateItem"); }
    public IUIListObject CreateItem(GameObject prefab, int position, string text, bool doEasing) { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.CreateItem"); }
    public void RemoveItem(int index, bool destroy) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveItem"); }
    public void RemoveItem(int index, bool destroy, bool doEasing) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveItem"); }
    public void RemoveItem(IUIListObject item, bool destroy) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveItem"); }
    public void RemoveItem(IUIListObject item, bool destroy, bool doEasing) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveItem"); }
    public void ClearList(bool destroy) { ContractShellAttribute.NotBuilt("UIScrollingList.ClearList"); }
    public int Count { get { return ContractShellAttribute.NotBuilt<int>("UIScrollingList.Count"); } }
    public IUIListObject GetItem(int index) { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.GetItem"); }
    public void PositionItems() { ContractShellAttribute.NotBuilt("UIScrollingList.PositionItems"); }
    public void RepositionItems() { ContractShellAttribute.NotBuilt("UIScrollingList.RepositionItems"); }
    public void ClipItems() { ContractShellAttribute.NotBuilt("UIScrollingList.ClipItems"); }
    public float ContentLength { get { return ContractShellAttribute.NotBuilt<float>("UIScrollingList.ContentLength"); } }
    public float ScrollRange { get { return ContractShellAttribute.NotBuilt<float>("UIScrollingList.ScrollRange"); } }
    public IUIListObject SelectedItem { get { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.SelectedItem"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.SelectedItem"); } }
    public void SetSelectedItem(int index) { ContractShellAttribute.NotBuilt("UIScrollingList.SetSelectedItem"); }
    public IUIObject LastClickedControl { get { return ContractShellAttribute.NotBuilt<IUIObject>("UIScrollingList.LastClickedControl"); } }
    public IUIListObject SnappedItem { get { return ContractShellAttribute.NotBuilt<IUIListObject>("UIScrollingList.SnappedItem"); } }
    public void DidSelect(IUIListObject item) { ContractShellAttribute.NotBuilt("UIScrollingList.DidSelect"); }
    public void DidClick(IUIObject control) { ContractShellAttribute.NotBuilt("UIScrollingList.DidClick"); }
    public float ScrollPosition { get { return ContractShellAttribute.NotBuilt<float>("UIScrollingList.ScrollPosition"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.ScrollPosition"); } }
    public void ScrollListTo(float position) { ContractShellAttribute.NotBuilt("UIScrollingList.ScrollListTo"); }
    public void ScrollToItem(IUIListObject item, float time) { ContractShellAttribute.NotBuilt("UIScrollingList.ScrollToItem"); }
    public void ScrollToItem(IUIListObject item, float time, int easing) { ContractShellAttribute.NotBuilt("UIScrollingList.ScrollToItem"); }
    public void ScrollToItem(int index, float time) { ContractShellAttribute.NotBuilt("UIScrollingList.ScrollToItem"); }
    public void ScrollToItem(int index, float time, int easing) { ContractShellAttribute.NotBuilt("UIScrollingList.ScrollToItem"); }
    public void ListDragged(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIScrollingList.ListDragged"); }
    public void PointerReleased() { ContractShellAttribute.NotBuilt("UIScrollingList.PointerReleased"); }
    public void ScrollWheel(float amount) { ContractShellAttribute.NotBuilt("UIScrollingList.ScrollWheel"); }
    public void AddItemSnappedDelegate(ItemSnappedDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.AddItemSnappedDelegate"); }
    public void RemoveItemSnappedDelegate(ItemSnappedDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveItemSnappedDelegate"); }
    public bool inputEnabled { get { return ContractShellAttribute.NotBuilt<bool>("UIScrollingList.inputEnabled"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.inputEnabled"); } }
    public bool releaseTargetsOnDisable { get { return ContractShellAttribute.NotBuilt<bool>("UIScrollingList.releaseTargetsOnDisable"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.releaseTargetsOnDisable"); } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return ContractShellAttribute.NotBuilt<IUIObject>("UIScrollingList.GetControl"); }
    public IUIObjectContainer Container { get { return ContractShellAttribute.NotBuilt<IUIObjectContainer>("UIScrollingList.Container"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.Container"); } }
    public bool AcceptContainer(IUIObjectContainer container) { return ContractShellAttribute.NotBuilt<bool>("UIScrollingList.AcceptContainer"); }
    public bool GotFocus() { return ContractShellAttribute.NotBuilt<bool>("UIScrollingList.GotFocus"); }
    public void OnInput(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIScrollingList.OnInput"); }
    public void SetInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.SetInputDelegate"); }
    public void AddInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.AddInputDelegate"); }
    public void RemoveInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveInputDelegate"); }
    public void SetValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.SetValueChangedDelegate"); }
    public void AddValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.AddValueChangedDelegate"); }
    public void RemoveValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveValueChangedDelegate"); }
    public object data { get { return ContractShellAttribute.NotBuilt<object>("UIScrollingList.data"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.data"); } }
    public bool draggable { get { return ContractShellAttribute.NotBuilt<bool>("UIScrollingList.draggable"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.draggable"); } }
    public LayerMask dropMask { get { return ContractShellAttribute.NotBuilt<LayerMask>("UIScrollingList.dropMask"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.dropMask"); } }
    public bool dragging { get { return ContractShellAttribute.NotBuilt<bool>("UIScrollingList.dragging"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.dragging"); } }
    public GameObject dropTarget { get { return ContractShellAttribute.NotBuilt<GameObject>("UIScrollingList.dropTarget"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.dropTarget"); } }
    public bool dropHandled { get { return ContractShellAttribute.NotBuilt<bool>("UIScrollingList.dropHandled"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.dropHandled"); } }
    public float dragOffset { get { return ContractShellAttribute.NotBuilt<float>("UIScrollingList.dragOffset"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.dragOffset"); } }
    public int dragEasing { get { return ContractShellAttribute.NotBuilt<int>("UIScrollingList.dragEasing"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.dragEasing"); } }
    public float dragEasingDuration { get { return ContractShellAttribute.NotBuilt<float>("UIScrollingList.dragEasingDuration"); } set { ContractShellAttribute.NotBuilt("UIScrollingList.dragEasingDuration"); } }
    public void DragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIScrollingList.DragUpdatePosition"); }
    public void CancelDrag() { ContractShellAttribute.NotBuilt("UIScrollingList.CancelDrag"); }
    public void OnDragDropEvent(VexDragDropParams parms) { ContractShellAttribute.NotBuilt("UIScrollingList.OnDragDropEvent"); }
    public void AddDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.AddDragDropDelegate"); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveDragDropDelegate"); }
    public void SetDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.SetDragDropDelegate"); }
    public void SetDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.SetDragInputDelegate"); }
    public void AddDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.AddDragInputDelegate"); }
    public void RemoveDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIScrollingList.RemoveDragInputDelegate"); }
    public InputDelegate GetDragInputDelegate() { return ContractShellAttribute.NotBuilt<InputDelegate>("UIScrollingList.GetDragInputDelegate"); }
}
