using System.Text;
using TalmarEngine;

// Polls the pointers, raycasts through the UI cameras, hands each control its pointer records,
// runs drags and keeps the keyboard focus.
[ContractShell]
public class UIManager : MonoBehaviour
{
    public enum INPUT_SOURCE { Mouse = 0, Touch = 1, TouchInEditor = 2, Ray = 3, MouseAndRay = 4, TouchAndRay = 5 }

    public enum RAY_STATE { Inactive = 0, ActiveOnce = 1, Active = 2 }

    // A pointer record whose ray hit something that is not a control.
    public struct NonUIHitInfo
    {
        public int pointerIndex;
        public int cameraIndex;

        public NonUIHitInfo(int pointerIndex, int cameraIndex)
        {
            this.pointerIndex = pointerIndex;
            this.cameraIndex = cameraIndex;
        }
    }

    public delegate void Poller();

    public const string RayButtonName = "Fire1";

    public INPUT_SOURCE inputSource = INPUT_SOURCE.TouchInEditor;
    public UICameraEntry[] uiCameras = new UICameraEntry[] { new UICameraEntry() };
    public Camera rayCamera;
    public Transform rayTransform;
    public string rayButtonName = RayButtonName;
    public RAY_STATE rayState = RAY_STATE.Inactive;
    public float rayMaxDistance = float.PositiveInfinity;
    public int rayLayerMask = -1;
    public float dragThreshold = 8f;
    public float rayDragThreshold = 2f;
    public bool focusWithRay;
    public TextAsset defaultFont;
    public Material defaultFontMaterial;
    public float defaultDragOffset = 1f;
    public int defaultDragEasing = 22;
    public float defaultDragEasingDuration = 1f;
    public bool keyboardAutorotatePortrait = true;
    public bool keyboardAutorotatePortraitUpsideDown = true;
    public bool keyboardAutorotateLandscapeLeft = true;
    public bool keyboardAutorotateLandscapeRight = true;

    static UIManager instance;
    [System.NonSerialized] public POINTER_INFO[,] pointers;
    [System.NonSerialized] public POINTER_INFO rayPointer;
    [System.NonSerialized] public int numPointers;
    [System.NonSerialized] public int numTouchSlots;
    [System.NonSerialized] public int[] activePointers;
    [System.NonSerialized] public int numActive;
    [System.NonSerialized] public bool[] pointerHitUI;
    [System.NonSerialized] public NonUIHitInfo[] nonUIHits;
    [System.NonSerialized] public int nonUIHitCount;
    [System.NonSerialized] public bool[] nonUIQueued;
    [System.NonSerialized] public bool rayHitNonUI;
    [System.NonSerialized] public Poller poller;
    [System.NonSerialized] public PointerInfoDelegate pointerListeners;
    [System.NonSerialized] public PointerInfoDelegate rayListeners;
    [System.NonSerialized] public PointerInfoDelegate nonUIHitListeners;
    [System.NonSerialized] public bool rayActive;
    [System.NonSerialized] public int actionCounter;
    [System.NonSerialized] public int lastPolledFrame;
    [System.NonSerialized] public float lastUpdateTime;
    [System.NonSerialized] public float realDeltaTime;
    [System.NonSerialized] public bool inputLocked;
    [System.NonSerialized] public int lockCount;
    [System.NonSerialized] public IUIObject focus;
    [System.NonSerialized] public iPhoneKeyboard keyboard;
    [System.NonSerialized] public string editText;
    [System.NonSerialized] public int insertionPoint;
    [System.NonSerialized] public KEYBOARD_INFO keyboardRecord;
    [System.NonSerialized] public StringBuilder editBuffer = new StringBuilder();
    [System.NonSerialized] public bool awake;
    [System.NonSerialized] public bool arraysMade;

    public static UIManager Instance { get { return ContractShellAttribute.NotBuilt<UIManager>("UIManager.Instance"); } }
    public static bool Exists() { return ContractShellAttribute.NotBuilt<bool>("UIManager.Exists"); }
    public void Awake() { ContractShellAttribute.NotBuilt("UIManager.Awake"); }
    public void Start() { ContractShellAttribute.NotBuilt("UIManager.Start"); }
    public virtual void Update() { ContractShellAttribute.NotBuilt("UIManager.Update"); }
    public void OnLevelWasLoaded(int level) { ContractShellAttribute.NotBuilt("UIManager.OnLevelWasLoaded"); }
    public void OnDestroy() { ContractShellAttribute.NotBuilt("UIManager.OnDestroy"); }
    public void AddUICamera(Camera camera, int layerMask, float maxDistance, int index) { ContractShellAttribute.NotBuilt("UIManager.AddUICamera"); }
    public void RemoveUICamera(int index) { ContractShellAttribute.NotBuilt("UIManager.RemoveUICamera"); }
    public void ReplaceUICamera(int index, Camera camera) { ContractShellAttribute.NotBuilt("UIManager.ReplaceUICamera"); }
    public void AddPointerListener(PointerInfoDelegate del) { ContractShellAttribute.NotBuilt("UIManager.AddPointerListener"); }
    public void RemovePointerListener(PointerInfoDelegate del) { ContractShellAttribute.NotBuilt("UIManager.RemovePointerListener"); }
    public void AddRayListener(PointerInfoDelegate del) { ContractShellAttribute.NotBuilt("UIManager.AddRayListener"); }
    public void RemoveRayListener(PointerInfoDelegate del) { ContractShellAttribute.NotBuilt("UIManager.RemoveRayListener"); }
    public void AddNonUIHitListener(PointerInfoDelegate del) { ContractShellAttribute.NotBuilt("UIManager.AddNonUIHitListener"); }
    public void RemoveNonUIHitListener(PointerInfoDelegate del) { ContractShellAttribute.NotBuilt("UIManager.RemoveNonUIHitListener"); }
    public void SetNonUIHitListener(PointerInfoDelegate del) { ContractShellAttribute.NotBuilt("UIManager.SetNonUIHitListener"); }
    public bool DidPointerHitUI(int id) { return ContractShellAttribute.NotBuilt<bool>("UIManager.DidPointerHitUI"); }
    public bool DidAnyPointerHitUI() { return ContractShellAttribute.NotBuilt<bool>("UIManager.DidAnyPointerHitUI"); }
    public bool GetPointerForTarget(IUIObject control, out POINTER_INFO record) { record = default(POINTER_INFO); return ContractShellAttribute.NotBuilt<bool>("UIManager.GetPointerForTarget"); }
    public int PointerCount { get { return ContractShellAttribute.NotBuilt<int>("UIManager.PointerCount"); } }
    public RAY_STATE RayState { get { return ContractShellAttribute.NotBuilt<RAY_STATE>("UIManager.RayState"); } set { ContractShellAttribute.NotBuilt("UIManager.RayState"); } }
    public IUIObject FocusObject { get { return ContractShellAttribute.NotBuilt<IUIObject>("UIManager.FocusObject"); } }
    public void SetFocus(IUIObject control) { ContractShellAttribute.NotBuilt("UIManager.SetFocus"); }
    public int InsertionPoint { get { return ContractShellAttribute.NotBuilt<int>("UIManager.InsertionPoint"); } set { ContractShellAttribute.NotBuilt("UIManager.InsertionPoint"); } }
    public static int InsertionAfterChange(string before, string after) { return ContractShellAttribute.NotBuilt<int>("UIManager.InsertionAfterChange"); }
    public void Retarget(IUIObject old, IUIObject replacement) { ContractShellAttribute.NotBuilt("UIManager.Retarget"); }
    public void Detarget(IUIObject control) { ContractShellAttribute.NotBuilt("UIManager.Detarget"); }
    public void DetargetPointer(int slot) { ContractShellAttribute.NotBuilt("UIManager.DetargetPointer"); }
    public void DetargetAllExcept(int slot) { ContractShellAttribute.NotBuilt("UIManager.DetargetAllExcept"); }
    public void LockInput() { ContractShellAttribute.NotBuilt("UIManager.LockInput"); }
    public void UnlockInput() { ContractShellAttribute.NotBuilt("UIManager.UnlockInput"); }
    public void BeginDrag(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIManager.BeginDrag"); }
    public void DragStep(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIManager.DragStep"); }
}
