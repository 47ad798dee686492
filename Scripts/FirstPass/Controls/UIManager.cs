using System.Text;
using TalmarEngine;

// Polls the pointers, raycasts through the UI cameras, hands each control its pointer records,
// runs drags and keeps the keyboard focus.
public partial class UIManager : MonoBehaviour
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

    // The kit's fixed texts.
    public const string RayButtonName = "Fire1";
    public const string WheelAxisName = "Mouse ScrollWheel";
    // The device model whose touch screen tracks eleven fingers.
    public const string ElevenTouchModel = "iPad";
    public const string SecondManagerText = "UIManager: a second UI manager woke up; the first one stays the manager";
    public const string NoManagerText = "UIManager: no UI manager in the scene";
    public const string NoRayCameraText = "UIManager: no main camera or ray camera to hold the ray pointer";
    public const string BadInputSourceText = "UIManager: input source {0} is not one of 0 to 5; no pointer is polled";
    public const int ElevenTouchPointers = 11;
    public const int TouchPointers = 5;
    public const int EditorTouchPointers = 12;
    public const int DeleteKeyCode = 127;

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

    // The finger held by each touch slot (-1: free), so that a finger keeps its slot from press to
    // lift and two fingers never share one record.
    [System.NonSerialized] int[] slotFinger;
    [System.NonSerialized] bool[] slotSeen;
    [System.NonSerialized] POINTER_INFO scratchRecord;
    [System.NonSerialized] RaycastHit scratchHit;
    [System.NonSerialized] bool badSourceLogged;

    // ---- Singleton access.

    public static UIManager Instance
    {
        get
        {
            if (instance == null)
                FindInstance(true);
            return instance;
        }
    }

    public static bool Exists()
    {
        if (instance == null)
            FindInstance(false);
        return instance != null;
    }

    static void FindInstance(bool complain)
    {
        UIManager found = (UIManager)FindObjectOfType(typeof(UIManager));
        if (found != null)
        {
            found.Awake();
            instance = found;
        }
        else if (complain && Application.isEditor)
        {
            Debug.LogError(NoManagerText);
        }
    }

    // A control that has been destroyed compares equal to null only through the engine's
    // operator, which an interface reference does not use.
    public static IUIObject Live(IUIObject control)
    {
        if (control == null)
            return null;
        Object engineObject = control as Object;
        if (!ReferenceEquals(engineObject, null) && engineObject == null)
            return null;
        return control;
    }

    static bool Same(IUIObject a, IUIObject b)
    {
        return ReferenceEquals(Live(a), Live(b));
    }

    static bool CameraUsable(Camera camera)
    {
        return camera != null && camera.gameObject.active;
    }

    // ---- Engine messages.

    public void Awake()
    {
        if (awake)
            return;
        awake = true;
        if (instance == null)
            instance = this;
        else if (instance != this)
            Debug.LogError(SecondManagerText, this);

        if (inputSource == INPUT_SOURCE.TouchInEditor && !Application.isEditor)
            inputSource = INPUT_SOURCE.Touch;

        switch (inputSource)
        {
            case INPUT_SOURCE.Touch:
            case INPUT_SOURCE.TouchAndRay:
                iPhoneKeyboard.autorotateToPortrait = keyboardAutorotatePortrait;
                iPhoneKeyboard.autorotateToPortraitUpsideDown = keyboardAutorotatePortraitUpsideDown;
                iPhoneKeyboard.autorotateToLandscapeLeft = keyboardAutorotateLandscapeLeft;
                iPhoneKeyboard.autorotateToLandscapeRight = keyboardAutorotateLandscapeRight;
                numPointers = SystemInfo.deviceModel == ElevenTouchModel ? ElevenTouchPointers : TouchPointers;
                break;
            case INPUT_SOURCE.TouchInEditor:
                numPointers = EditorTouchPointers;
                break;
            default:
                numPointers = 1;
                break;
        }
        bool mouseTakesASlot = inputSource == INPUT_SOURCE.Mouse || inputSource == INPUT_SOURCE.TouchInEditor
                               || inputSource == INPUT_SOURCE.MouseAndRay;
        numTouchSlots = mouseTakesASlot ? numPointers - 1 : numPointers;

        if (uiCameras == null || uiCameras.Length == 0)
        {
            UICameraEntry entry = new UICameraEntry();
            entry.camera = Camera.main;
            uiCameras = new UICameraEntry[] { entry };
        }
        else
        {
            RepairCameras();
        }
        if (rayCamera == null)
            rayCamera = uiCameras[0].camera;
    }

    public void Start()
    {
        if (!arraysMade)
        {
            arraysMade = true;
            activePointers = new int[numPointers];
            pointerHitUI = new bool[numPointers];
            nonUIHits = new NonUIHitInfo[numPointers];
            nonUIQueued = new bool[numPointers];
            nonUIHitCount = 0;
            slotFinger = new int[numPointers];
            slotSeen = new bool[numPointers];
            for (int s = 0; s < numPointers; ++s)
                slotFinger[s] = -1;
        }
        if (uiCameras == null)
            uiCameras = new UICameraEntry[0];
        pointers = new POINTER_INFO[uiCameras.Length, numPointers];
        numActive = 0;
        rayPointer = default(POINTER_INFO);
        lastPolledFrame = -1;

        // The ray camera holds the ray pointer; without one the main camera's transform is kept.
        if (rayCamera != null)
        {
            rayTransform = rayCamera.gameObject.transform;
        }
        else
        {
            Camera main = Camera.main;
            if (rayTransform == null && main != null)
                rayTransform = main.transform;
            Debug.LogError(NoRayCameraText, this);
        }

        for (int c = 0; c < uiCameras.Length; ++c)
            for (int s = 0; s < numPointers; ++s)
                SetUpRecord(ref pointers[c, s], c, s);

        switch (inputSource)
        {
            case INPUT_SOURCE.Mouse:
                poller = PollMouse;
                SetUpMouse(0);
                break;
            case INPUT_SOURCE.Touch:
                poller = PollTouches;
                SetUpTouches();
                break;
            case INPUT_SOURCE.TouchInEditor:
                poller = PollTouches;
                SetUpTouches();
                SetKind(numPointers - 1, POINTER_INFO.POINTER_KIND.Mouse);
                break;
            case INPUT_SOURCE.Ray:
                poller = PollRay;
                SetUpRayPointer();
                break;
            case INPUT_SOURCE.MouseAndRay:
                poller = PollMouseThenRay;
                SetUpMouse(0);
                SetUpRayPointer();
                break;
            case INPUT_SOURCE.TouchAndRay:
                poller = PollTouchesThenRay;
                SetUpTouches();
                SetUpRayPointer();
                break;
            default:
                poller = null;
                if (!badSourceLogged)
                {
                    badSourceLogged = true;
                    Debug.LogError(string.Format(BadInputSourceText, (int)inputSource), this);
                }
                break;
        }
    }

    void SetUpRecord(ref POINTER_INFO record, int c, int s)
    {
        record.camera = uiCameras[c] != null ? uiCameras[c].camera : null;
        record.maxDistance = uiCameras[c] != null ? uiCameras[c].maxDistance : float.PositiveInfinity;
        record.layerMask = uiCameras[c] != null ? uiCameras[c].layerMask : -1;
        record.id = s;
    }

    void SetKind(int slot, POINTER_INFO.POINTER_KIND kind)
    {
        for (int c = 0; c < uiCameras.Length; ++c)
            pointers[c, slot].type = kind;
    }

    void SetUpMouse(int slot)
    {
        activePointers[0] = slot;
        numActive = 1;
        SetKind(slot, POINTER_INFO.POINTER_KIND.Mouse);
    }

    void SetUpTouches()
    {
        for (int s = 0; s < numPointers; ++s)
            SetKind(s, POINTER_INFO.POINTER_KIND.Touch);
        for (int s = 0; s < numPointers; ++s)
            slotFinger[s] = -1;
    }

    void SetUpRayPointer()
    {
        rayPointer.type = POINTER_INFO.POINTER_KIND.Ray;
        rayPointer.id = -1;
        rayPointer.maxDistance = rayMaxDistance;
        rayPointer.layerMask = rayLayerMask;
        rayPointer.camera = rayCamera;
    }

    void RepairCameras()
    {
        if (uiCameras == null)
            return;
        for (int c = 0; c < uiCameras.Length; ++c)
        {
            if (uiCameras[c] == null)
                uiCameras[c] = new UICameraEntry();
            if (uiCameras[c].camera == null)
                uiCameras[c].camera = Camera.main;
        }
    }

    public void OnLevelWasLoaded(int level)
    {
        RepairCameras();
        if (rayCamera == null)
            rayCamera = Camera.main;
        // The records carry their camera: those of a repaired entry take its new one.
        if (pointers != null && pointers.GetLength(0) == uiCameras.Length)
            for (int c = 0; c < uiCameras.Length; ++c)
                for (int s = 0; s < numPointers; ++s)
                    pointers[c, s].camera = uiCameras[c].camera;
        if (rayPointer.type == POINTER_INFO.POINTER_KIND.Ray)
            rayPointer.camera = rayCamera;
        if (Live(focus) == null)
            SetFocus(null);
        inputLocked = false;
        lockCount = 0;
    }

    public void OnDestroy()
    {
        instance = null;
        CloseKeyboard();
    }

    // ---- Cameras.

    public void AddUICamera(Camera camera, int layerMask, float maxDistance, int index)
    {
        UICameraEntry[] old = uiCameras ?? new UICameraEntry[0];
        index = Mathf.Clamp(index, 0, old.Length);
        UICameraEntry entry = new UICameraEntry();
        entry.camera = camera;
        entry.layerMask = layerMask;
        entry.maxDistance = maxDistance;
        UICameraEntry[] list = new UICameraEntry[old.Length + 1];
        for (int i = 0, j = 0; i < list.Length; ++i)
            list[i] = i == index ? entry : old[j++];
        uiCameras = list;
        Start();
    }

    public void RemoveUICamera(int index)
    {
        if (uiCameras == null || uiCameras.Length == 0)
            return;
        index = Mathf.Clamp(index, 0, uiCameras.Length - 1);
        UICameraEntry[] list = new UICameraEntry[uiCameras.Length - 1];
        for (int i = 0, j = 0; i < uiCameras.Length; ++i)
            if (i != index)
                list[j++] = uiCameras[i];
        uiCameras = list;
        Start();
    }

    public void ReplaceUICamera(int index, Camera camera)
    {
        if (uiCameras == null || uiCameras.Length == 0)
            return;
        index = Mathf.Clamp(index, 0, uiCameras.Length - 1);
        if (uiCameras[index] == null)
            uiCameras[index] = new UICameraEntry();
        uiCameras[index].camera = camera;
        Start();
    }

    // ---- Listeners.

    public void AddPointerListener(PointerInfoDelegate del) { pointerListeners += del; }
    public void RemovePointerListener(PointerInfoDelegate del) { pointerListeners -= del; }
    public void AddRayListener(PointerInfoDelegate del) { rayListeners += del; }
    public void RemoveRayListener(PointerInfoDelegate del) { rayListeners -= del; }
    public void AddNonUIHitListener(PointerInfoDelegate del) { nonUIHitListeners += del; }
    public void RemoveNonUIHitListener(PointerInfoDelegate del) { nonUIHitListeners -= del; }
    public void SetNonUIHitListener(PointerInfoDelegate del) { nonUIHitListeners = del; }

    // ---- Queries.

    public bool DidPointerHitUI(int id)
    {
        if (lastPolledFrame != Time.frameCount)
            Update();
        if (id == -1)
            return Live(rayPointer.target) != null;
        if (pointerHitUI == null || numPointers == 0)
            return false;
        return pointerHitUI[Mathf.Clamp(id, 0, numPointers - 1)];
    }

    public bool DidAnyPointerHitUI()
    {
        if (lastPolledFrame != Time.frameCount)
            Update();
        if (Live(rayPointer.target) != null)
            return true;
        if (pointerHitUI != null)
            for (int s = 0; s < pointerHitUI.Length; ++s)
                if (pointerHitUI[s])
                    return true;
        return false;
    }

    public bool GetPointerForTarget(IUIObject control, out POINTER_INFO record)
    {
        record = default(POINTER_INFO);
        if (uiCameras == null || pointers == null)
            return false;
        for (int i = 0; i < numActive; ++i)
        {
            int s = activePointers[i];
            for (int c = 0; c < uiCameras.Length; ++c)
            {
                if (uiCameras[c] == null || !CameraUsable(uiCameras[c].camera))
                    continue;
                IUIObject target = Live(pointers[c, s].target);
                if (target == null)
                    continue;
                if (ReferenceEquals(target, control))
                {
                    record = pointers[c, s];
                    return true;
                }
                break;
            }
        }
        if (Live(rayPointer.target) != null && ReferenceEquals(rayPointer.target, control))
        {
            record = rayPointer;
            return true;
        }
        return false;
    }

    public int PointerCount { get { return numPointers; } }

    public RAY_STATE RayState { get { return rayState; } set { rayState = value; } }

    // ---- Target management.

    public void Retarget(IUIObject old, IUIObject replacement)
    {
        if (pointers != null)
            for (int i = 0; i < numActive; ++i)
            {
                int s = activePointers[i];
                for (int c = 0; c < uiCameras.Length && c < pointers.GetLength(0); ++c)
                    if (uiCameras[c] != null && CameraUsable(uiCameras[c].camera) && Same(pointers[c, s].target, old))
                        pointers[c, s].target = replacement;
            }
        if (Same(rayPointer.target, old))
            rayPointer.target = replacement;
    }

    public void Detarget(IUIObject control)
    {
        Retarget(control, null);
    }

    public void DetargetPointer(int slot)
    {
        if (pointers == null || slot < 0 || slot >= numPointers)
            return;
        POINTER_INFO[,] table = pointers;
        for (int c = 0; c < uiCameras.Length && table == pointers; ++c)
            if (uiCameras[c] != null && CameraUsable(uiCameras[c].camera))
                ReleaseRecordTarget(table, c, slot);
    }

    public void DetargetAllExcept(int slot)
    {
        if (pointers == null)
            return;
        POINTER_INFO[,] table = pointers;
        for (int i = 0; i < numActive && table == pointers; ++i)
        {
            int s = activePointers[i];
            if (s == slot)
                continue;
            for (int c = 0; c < uiCameras.Length && table == pointers; ++c)
                if (uiCameras[c] != null && CameraUsable(uiCameras[c].camera))
                    ReleaseRecordTarget(table, c, s);
        }
    }

    // Tells the record's target it lost the pointer, then forgets it (unless the control's own
    // handling has rebuilt the table meanwhile).
    void ReleaseRecordTarget(POINTER_INFO[,] table, int c, int s)
    {
        IUIObject target = Live(table[c, s].target);
        if (target == null)
        {
            table[c, s].target = null;
            return;
        }
        POINTER_INFO copy = table[c, s];
        copy.inputEvent = POINTER_INFO.EVENT_KIND.ReleaseOff;
        copy.isTap = false;
        target.OnInput(copy);
        table[c, s].target = null;
    }

    // ---- Input lock.

    public void LockInput()
    {
        inputLocked = true;
        ++lockCount;
    }

    public void UnlockInput()
    {
        --lockCount;
        if (lockCount < 1)
        {
            lockCount = 0;
            inputLocked = false;
        }
    }
}
