using System.Text;
using TalmarEngine;

// Polls the pointers, raycasts through the UI cameras, hands each control its pointer records,
// runs drags and keeps the keyboard focus.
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

    // ---- Per-frame update and the polls.

    public virtual void Update()
    {
        float now = Time.realtimeSinceStartup;
        realDeltaTime = now - lastUpdateTime;
        lastUpdateTime = now;
        int frame = Time.frameCount;
        if (lastPolledFrame == frame)
            return;
        lastPolledFrame = frame;
        if (pointers == null)
            return;
        if (poller != null)
            poller();
        if (Live(focus) != null)
        {
            if (Application.isEditor)
                PollEditorKeyboard();
            else
                PollKeyboard();
        }
        Dispatch();
    }

    void PollMouseThenRay()
    {
        PollMouse();
        PollRay();
    }

    void PollTouchesThenRay()
    {
        PollTouches();
        PollRay();
    }

    // A pointer went down: a fresh record (zero motion, the tap flag set) with the next action id.
    void BeginPress(ref POINTER_INFO p, Vector3 at)
    {
        p.Reset(actionCounter);
        ++actionCounter;
        p.inputEvent = POINTER_INFO.EVENT_KIND.Press;
        p.held = true;
        p.pressPosition = at;
        p.pressTime = Time.time;
    }

    // A pointer went up: a tap while it stayed within the tolerance, else a release.
    static void EndPress(ref POINTER_INFO p)
    {
        p.inputEvent = p.isTap ? POINTER_INFO.EVENT_KIND.Tap : POINTER_INFO.EVENT_KIND.Release;
        p.held = false;
        p.pressTime = 0f;
    }

    void TapTest(ref POINTER_INFO p)
    {
        if (!p.isTap)
            return;
        Vector3 d = p.pressPosition - p.position;
        if (Mathf.Abs(d.x) > dragThreshold || Mathf.Abs(d.y) > dragThreshold)
            p.isTap = false;
    }

    void PollMouse()
    {
        if (uiCameras.Length == 0)
            return;
        bool down = MouseButtonHeld();
        float wheel = MouseWheel() * realDeltaTime;
        StepMouse(ref pointers[0, activePointers[0]], down, wheel, MousePosition());
    }

    // The mouse as the engine reports it; a scripted mouse replaces these reads.
    protected virtual bool MouseButtonHeld() { return Input.GetMouseButton(0); }
    protected virtual Vector3 MousePosition() { return Input.mousePosition; }
    protected virtual float MouseWheel() { return Input.GetAxis(WheelAxisName); }

    // One mouse poll of the pointer's record in the first camera, carried over to the others.
    void StepMouse(ref POINTER_INFO p, bool down, float wheel, Vector3 m)
    {
        if (down && p.held)
        {
            if (m != p.position)
            {
                p.inputEvent = POINTER_INFO.EVENT_KIND.Drag;
                p.delta = m - p.position;
                p.position = m;
                TapTest(ref p);
            }
            else
            {
                p.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
                p.delta = Vector3.zero;
            }
        }
        else if (down)
        {
            // The reset zeroes the position, so the press's delta is the mouse position itself.
            // The hovered control stays the target here: the dispatch of the press tells it that
            // it lost the pointer (or takes it over) before the target changes.
            BeginPress(ref p, m);
            p.delta = m;
        }
        else if (p.held)
        {
            p.delta = m - p.position;
            p.position = m;
            TapTest(ref p);
            EndPress(ref p);
        }
        else if (m != p.position)
        {
            p.inputEvent = POINTER_INFO.EVENT_KIND.Move;
            p.delta = m - p.position;
            p.position = m;
        }
        else
        {
            p.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
            p.delta = Vector3.zero;
        }
        if (wheel != 0f)
            p.delta.z = wheel;
        p.position = m;
        p.previousRay = p.ray;
        p.ray = ScreenRay(p.camera, p.position, p.ray);

        int slot = p.id;
        for (int c = 1; c < uiCameras.Length; ++c)
        {
            if (uiCameras[c] == null || !CameraUsable(uiCameras[c].camera))
                continue;
            CarryOver(c, slot);
        }
    }

    static Ray ScreenRay(Camera camera, Vector3 position, Ray fallback)
    {
        return camera != null ? camera.ScreenPointToRay(position) : fallback;
    }

    void CarryOver(int c, int slot)
    {
        pointers[c, slot].CopySharedState(pointers[0, slot]);
        pointers[c, slot].previousRay = pointers[c, slot].ray;
        pointers[c, slot].ray = ScreenRay(pointers[c, slot].camera, pointers[c, slot].position, pointers[c, slot].ray);
    }

    // The slot a finger holds, or a new one for a finger that has none: its own slot when that is
    // free, else the highest free slot that no live finger of that number is holding on to; -1
    // when every slot is taken, and the finger is then ignored.
    int SlotForFinger(int finger, out bool fresh)
    {
        fresh = false;
        for (int s = 0; s < numTouchSlots; ++s)
            if (slotFinger[s] == finger)
                return s;
        fresh = true;
        if (finger >= 0 && finger < numTouchSlots && slotFinger[finger] < 0)
        {
            slotFinger[finger] = finger;
            return finger;
        }
        for (int s = numTouchSlots - 1; s >= 0; --s)
            if (slotFinger[s] < 0 && !FingerIsDown(s))
            {
                slotFinger[s] = finger;
                return s;
            }
        return -1;
    }

    static bool FingerIsDown(int finger)
    {
        int count = Input.touchCount;
        for (int i = 0; i < count; ++i)
            if (Input.GetTouch(i).fingerId == finger)
                return true;
        return false;
    }

    void PollTouches()
    {
        if (uiCameras.Length == 0)
            return;
        int count = Input.touchCount;
        for (int s = 0; s < numTouchSlots; ++s)
            slotSeen[s] = false;
        numActive = 0;
        for (int i = 0; i < count && numActive < numTouchSlots; ++i)
        {
            Touch touch = Input.GetTouch(i);
            TouchPhase phase = touch.phase;
            bool ending = phase == TouchPhase.Ended || phase == TouchPhase.Canceled;
            bool fresh;
            int s = SlotForFinger(touch.fingerId, out fresh);
            if (s < 0 || (fresh && ending))
            {
                // A finger that ends without ever having had a record has nothing to report.
                if (s >= 0)
                    slotFinger[s] = -1;
                continue;
            }
            // A finger that got its slot only now (it found none at its press) starts as a press.
            if (fresh)
                phase = TouchPhase.Began;
            slotSeen[s] = true;
            activePointers[numActive++] = s;
            StepTouch(ref pointers[0, s], phase, new Vector3(touch.position.x, touch.position.y, 0f),
                      new Vector3(touch.deltaPosition.x, touch.deltaPosition.y, 0f));
        }
        // Slots of lifted fingers, and of fingers that vanished without an end, come free after
        // the poll, so a slot never carries two fingers in one frame.
        for (int s = 0; s < numTouchSlots; ++s)
            if (!slotSeen[s] || !pointers[0, s].held)
                slotFinger[s] = -1;

        for (int c = 1; c < uiCameras.Length; ++c)
            for (int i = 0; i < numActive; ++i)
                CarryOver(c, activePointers[i]);
    }

    void StepTouch(ref POINTER_INFO p, TouchPhase phase, Vector3 position, Vector3 delta)
    {
        switch (phase)
        {
            case TouchPhase.Began:
                BeginPress(ref p, position);
                p.target = null;
                break;
            case TouchPhase.Moved:
                p.inputEvent = POINTER_INFO.EVENT_KIND.Drag;
                p.delta = delta;
                p.position = position;
                TapTest(ref p);
                break;
            case TouchPhase.Stationary:
                p.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
                p.delta = Vector3.zero;
                break;
            default:
                p.delta = delta;
                EndPress(ref p);
                break;
        }
        p.position = position;
        p.previousRay = p.ray;
        p.ray = ScreenRay(p.camera, p.position, p.ray);
    }

    void PollRay()
    {
        bool active;
        if (!string.IsNullOrEmpty(rayButtonName))
        {
            active = Input.GetButton(rayButtonName);
        }
        else
        {
            active = rayState != RAY_STATE.Inactive;
            if (rayState == RAY_STATE.ActiveOnce)
                rayState = RAY_STATE.Inactive;
        }
        rayActive = active;
        Transform t = rayTransform;
        if (t == null)
            return;
        Vector3 origin = t.position;
        Vector3 forward = t.forward;
        Vector3 w = origin + forward * rayMaxDistance;
        bool moved = forward != rayPointer.ray.direction || origin != rayPointer.ray.origin;
        if (active && rayPointer.held)
        {
            if (moved)
            {
                rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.Drag;
                rayPointer.delta = w - rayPointer.position;
                rayPointer.position = w;
                if (rayPointer.isTap && (rayPointer.pressPosition - rayPointer.position).sqrMagnitude > rayDragThreshold * rayDragThreshold)
                    rayPointer.isTap = false;
            }
            else
            {
                rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
                rayPointer.delta = Vector3.zero;
            }
        }
        else if (active)
        {
            BeginPress(ref rayPointer, w);
            rayPointer.delta = w;
            rayPointer.position = w;
        }
        else if (rayPointer.held)
        {
            rayPointer.delta = w - rayPointer.position;
            rayPointer.position = w;
            EndPress(ref rayPointer);
        }
        else if (moved)
        {
            rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.Move;
            rayPointer.delta = w - rayPointer.position;
            rayPointer.position = w;
        }
        else
        {
            rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
            rayPointer.delta = Vector3.zero;
        }
        rayPointer.previousRay = rayPointer.ray;
        rayPointer.ray = new Ray(origin, forward);
    }

    // ---- Dispatch.

    void Dispatch()
    {
        POINTER_INFO[,] table = pointers;
        nonUIHitCount = 0;
        rayHitNonUI = false;
        for (int s = 0; s < pointerHitUI.Length; ++s)
            pointerHitUI[s] = false;

        for (int i = 0; i < numActive; ++i)
        {
            int s = activePointers[i];
            for (int c = 0; c < uiCameras.Length; ++c)
            {
                if (uiCameras[c] == null || !CameraUsable(uiCameras[c].camera))
                    continue;
                Deliver(ref table[c, s], c);
                // A control's handling may have rebuilt the table (a camera change): its fresh
                // records wait for the next frame.
                if (table != pointers)
                    return;
                if (pointerListeners != null)
                    pointerListeners(table[c, s]);
                if (table != pointers)
                    return;
                if (pointerHitUI[s])
                    break;
            }
        }

        if (inputSource == INPUT_SOURCE.Ray || inputSource == INPUT_SOURCE.MouseAndRay || inputSource == INPUT_SOURCE.TouchAndRay)
        {
            Deliver(ref rayPointer, -1);
            if (rayListeners != null)
                rayListeners(rayPointer);
        }

        if (nonUIHitListeners != null)
        {
            for (int n = 0; n < nonUIHitCount && table == pointers; ++n)
            {
                NonUIHitInfo info = nonUIHits[n];
                nonUIQueued[info.pointerIndex] = false;
                if (!pointerHitUI[info.pointerIndex] && nonUIHitListeners != null)
                    nonUIHitListeners(table[info.cameraIndex, info.pointerIndex]);
            }
            if (rayHitNonUI && nonUIHitListeners != null)
                nonUIHitListeners(rayPointer);
        }
        nonUIHitCount = 0;
    }

    void NoteNonUIHit(int slot, int c)
    {
        if (nonUIHitListeners == null)
            return;
        if (c == -1)
        {
            rayHitNonUI = true;
            return;
        }
        if (slot < 0 || slot >= numPointers || pointerHitUI[slot] || nonUIQueued[slot] || nonUIHitCount >= nonUIHits.Length)
            return;
        nonUIQueued[slot] = true;
        nonUIHits[nonUIHitCount++] = new NonUIHitInfo(slot, c);
    }

    // The control of a hit object: its component found by the control interface.
    public static IUIObject ControlOf(GameObject go)
    {
        if (go == null)
            return null;
        return (IUIObject)go.GetComponent(typeof(IUIObject));
    }

    // What the player cannot see does not take a touch. A panel hidden by switching its renderers
    // and controls off keeps its colliders; without this its invisible buttons and backdrop would
    // catch the touches meant for what is drawn behind them. A control that takes input stops the
    // pointer whether drawn or not; anything else stops it while its renderer draws (a hidden sprite
    // does not), and a collider without a renderer stops it unless it belongs to a disabled control.
    public static bool LetsPointerThrough(Collider collider)
    {
        if (collider == null)
            return false;
        GameObject go = collider.gameObject;
        IUIObject control = ControlOf(go);
        if (control != null && control.inputEnabled)
            return false;
        SpriteRoot sprite = control as SpriteRoot;
        if (sprite != null && sprite.IsHidden())
            return true;
        Renderer shown = go.renderer;
        if (shown != null)
            return !shown.enabled;
        return control != null;
    }

    // The nearest hit along the ray that does not let the pointer through (LetsPointerThrough): what
    // a pointer on that ray would reach.
    public static bool NearestStop(Ray ray, float maxDistance, int layerMask, out RaycastHit stop)
    {
        if (!Physics.Raycast(ray, out stop, maxDistance, layerMask))
            return false;
        if (!LetsPointerThrough(stop.collider))
            return true;
        bool found = false;
        foreach (RaycastHit h in Physics.RaycastAll(ray, maxDistance, layerMask))
        {
            if (LetsPointerThrough(h.collider) || (found && h.distance >= stop.distance))
                continue;
            stop = h;
            found = true;
        }
        return found;
    }

    bool CastRay(ref POINTER_INFO p)
    {
        return NearestStop(p.ray, p.maxDistance, p.layerMask, out scratchHit);
    }

    // Raycasts the record's ray; answers whether anything was hit and gives the control there.
    bool Resolve(ref POINTER_INFO p, int c, out IUIObject control)
    {
        control = null;
        if (!CastRay(ref p))
        {
            scratchHit = default(RaycastHit);
            p.hit = scratchHit;
            return false;
        }
        p.hit = scratchHit;
        Collider collider = scratchHit.collider;
        IUIObject found = collider != null ? ControlOf(collider.gameObject) : null;
        if (found != null)
            control = Live(found.GetControl(ref p));
        if (control == null)
            NoteNonUIHit(p.id, c);
        return true;
    }

    void Send(IUIObject control, ref POINTER_INFO p, POINTER_INFO.EVENT_KIND e)
    {
        scratchRecord = p;
        scratchRecord.inputEvent = e;
        control.OnInput(scratchRecord);
    }

    void MarkHit(int id)
    {
        if (id >= 0 && id < pointerHitUI.Length)
            pointerHitUI[id] = true;
    }

    void Deliver(ref POINTER_INFO p, int c)
    {
        p.target = Live(p.target);
        if (p.target != null && p.target.dragging)
        {
            DragStep(p);
        }
        else
        {
            IUIObject h;
            bool hit;
            switch (p.inputEvent)
            {
                case POINTER_INFO.EVENT_KIND.NoChange:
                case POINTER_INFO.EVENT_KIND.Move:
                    hit = Resolve(ref p, c, out h);
                    if (!hit)
                    {
                        if (p.target != null && !p.held)
                        {
                            p.inputEvent = POINTER_INFO.EVENT_KIND.MoveOff;
                            p.target.OnInput(p);
                        }
                        if (!p.held)
                            p.target = null;
                    }
                    else if (!p.held)
                    {
                        if (p.target != null && !ReferenceEquals(p.target, h) && !inputLocked)
                            Send(p.target, ref p, POINTER_INFO.EVENT_KIND.MoveOff);
                        if (!inputLocked)
                        {
                            p.target = Live(h);
                            if (p.target != null)
                                p.target.OnInput(p);
                        }
                    }
                    else if (p.target != null && !inputLocked)
                    {
                        p.target.OnInput(p);
                    }
                    break;

                case POINTER_INFO.EVENT_KIND.Press:
                    hit = Resolve(ref p, c, out h);
                    if (!hit)
                    {
                        if (inputLocked && p.target != null)
                            Send(p.target, ref p, POINTER_INFO.EVENT_KIND.ReleaseOff);
                        p.target = null;
                    }
                    else
                    {
                        if (p.target != null && !ReferenceEquals(p.target, h) && !inputLocked)
                            Send(p.target, ref p, POINTER_INFO.EVENT_KIND.MoveOff);
                        if (!inputLocked)
                        {
                            p.target = Live(h);
                        }
                        else
                        {
                            if (Live(p.target) != null)
                                Send(p.target, ref p, POINTER_INFO.EVENT_KIND.ReleaseOff);
                            p.target = null;
                        }
                    }
                    bool focusKind = (p.type == POINTER_INFO.POINTER_KIND.Ray) == focusWithRay;
                    p.target = Live(p.target);
                    if (p.target == null)
                    {
                        if (focusKind)
                            SetFocus(null);
                    }
                    else
                    {
                        if (!inputLocked)
                            p.target.OnInput(p);
                        p.target = Live(p.target);
                        if (p.target != null && !ReferenceEquals(p.target, Live(focus)) && focusKind)
                            SetFocus(p.target);
                    }
                    break;

                case POINTER_INFO.EVENT_KIND.Release:
                case POINTER_INFO.EVENT_KIND.Tap:
                    Resolve(ref p, c, out h);
                    if (ReferenceEquals(h, p.target))
                    {
                        if (p.target != null)
                        {
                            p.target.OnInput(p);
                            MarkHit(p.id);
                        }
                    }
                    else
                    {
                        if (p.target != null)
                        {
                            Send(p.target, ref p, p.inputEvent == POINTER_INFO.EVENT_KIND.Release
                                 ? POINTER_INFO.EVENT_KIND.ReleaseOff : POINTER_INFO.EVENT_KIND.Tap);
                            MarkHit(p.id);
                        }
                        else if (h != null)
                        {
                            MarkHit(p.id);
                        }
                        if (!inputLocked)
                        {
                            p.target = Live(h);
                            if (p.target != null && p.inputEvent == POINTER_INFO.EVENT_KIND.Release)
                                p.target.OnInput(p);
                        }
                    }
                    if (p.type == POINTER_INFO.POINTER_KIND.Touch)
                        p.target = null;
                    break;

                case POINTER_INFO.EVENT_KIND.Drag:
                    if (CastRay(ref p))
                    {
                        p.hit = scratchHit;
                        if (p.target == null)
                            NoteNonUIHit(p.id, c);
                    }
                    else
                    {
                        p.hit = default(RaycastHit);
                    }
                    if (p.target != null && !inputLocked)
                    {
                        p.target.OnInput(p);
                        IUIObject t = Live(p.target);
                        p.target = t;
                        if (t != null && t.draggable && !p.isTap && t.inputEnabled)
                            BeginDrag(p);
                    }
                    break;

                default:
                    break;
            }
        }
        p.target = Live(p.target);
        if (p.target != null)
            MarkHit(p.id);
    }

    // ---- Drag and drop, manager side.

    public void BeginDrag(POINTER_INFO ptr)
    {
        IUIObject target = Live(ptr.target);
        if (target == null)
            return;
        target.OnDragDropEvent(new VexDragDropParams(VexDragDropEvent.Started, target, ptr));
        // A control that refused the drag (still on its way back) is not moved.
        target = Live(target);
        if (target != null && target.dragging)
            target.DragUpdatePosition(ptr);
    }

    public void DragStep(POINTER_INFO ptr)
    {
        IUIObject d = Live(ptr.target);
        if (d == null)
            return;
        d.DragUpdatePosition(ptr);
        if (Live(d) == null)
            return;
        int dropMask = d.dropMask.value;
        Transform own = d.transform;
        RaycastHit[] hits = Physics.RaycastAll(ptr.ray, ptr.maxDistance, ptr.layerMask & dropMask);
        if (OnlySelf(hits, own) && ptr.id >= 0 && pointers != null && ptr.id < pointers.GetLength(1))
        {
            for (int c = 0; c < uiCameras.Length && c < pointers.GetLength(0); ++c)
            {
                if (uiCameras[c] == null || uiCameras[c].camera == ptr.camera)
                    continue;
                POINTER_INFO other = pointers[c, ptr.id];
                RaycastHit[] more = Physics.RaycastAll(other.ray, other.maxDistance, other.layerMask & dropMask);
                if (!OnlySelf(more, own))
                {
                    hits = more;
                    break;
                }
            }
        }
        GameObject under = null;
        float best = float.PositiveInfinity;
        for (int i = 0; i < hits.Length; ++i)
        {
            Transform t = hits[i].transform;
            if (t == null || t == own)
                continue;
            if (under == null || hits[i].distance < best)
            {
                under = t.gameObject;
                best = hits[i].distance;
            }
        }
        d.dropTarget = under;
        d = Live(d);
        if (d == null)
            return;
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.NoChange:
            case POINTER_INFO.EVENT_KIND.Drag:
                d.OnDragDropEvent(new VexDragDropParams(VexDragDropEvent.Moved, d, ptr));
                break;
            case POINTER_INFO.EVENT_KIND.Release:
                d.OnDragDropEvent(new VexDragDropParams(VexDragDropEvent.Released, d, ptr));
                break;
        }
    }

    static bool OnlySelf(RaycastHit[] hits, Transform own)
    {
        return hits.Length == 0 || (hits.Length == 1 && hits[0].transform == own);
    }

    // ---- Keyboard focus and text input.

    public IUIObject FocusObject { get { return focus; } }

    public int InsertionPoint { get { return insertionPoint; } set { insertionPoint = value; } }

    public void SetFocus(IUIObject control)
    {
        control = Live(control);
        IUIObject next = control != null && control.GotFocus() ? Live(control) : null;
        IKeyFocusable previous = Live(focus) as IKeyFocusable;
        if (previous != null)
            previous.LostFocus();
        focus = next;
        if (next == null)
        {
            CloseKeyboard();
            return;
        }
        IKeyFocusable k = (IKeyFocusable)next;
        editText = k.GetInputText(ref keyboardRecord) ?? "";
        if (!Application.isEditor)
        {
            // The keyboard of the previous focus goes away before the next one opens.
            CloseKeyboard();
            iPhoneKeyboard.hideInput = keyboardRecord.hideInput;
            keyboard = iPhoneKeyboard.Open(editText, keyboardRecord.keyboardType, keyboardRecord.autocorrection,
                                           keyboardRecord.multiline, keyboardRecord.secure, keyboardRecord.alert, editText);
            keyboard.text = editText;
        }
        insertionPoint = keyboardRecord.insertionPoint;
        editBuffer.Length = 0;
        editBuffer.Append(editText);
    }

    void CloseKeyboard()
    {
        if (keyboard == null)
            return;
        keyboard.active = false;
        keyboard = null;
    }

    void PollKeyboard()
    {
        if (keyboard == null)
            return;
        IKeyFocusable k = (IKeyFocusable)focus;
        if (keyboard.done || !keyboard.active)
        {
            editText = keyboard.text;
            editText = k.SetInputText(editText, ref insertionPoint);
            k.Commit();
            SetFocus(null);
            return;
        }
        string text = keyboard.text;
        if (string.CompareOrdinal(text, editText) != 0)
        {
            string old = editText;
            editText = text;
            insertionPoint = InsertionAfterChange(old, text);
            string kept = k.SetInputText(editText, ref insertionPoint);
            // What the control kept (cut to its length, filtered) goes back into the keyboard, so
            // the next key edits the text on show: after a cut the keyboard would otherwise hold the
            // overflow, and backspaces would remove only what is not shown. The control's insertion
            // point is the same clamp of ours. The control may have let the focus go meanwhile.
            if (kept != null && keyboard != null && focus == k && string.CompareOrdinal(kept, editText) != 0)
            {
                editText = kept;
                keyboard.text = kept;
                insertionPoint = Mathf.Clamp(insertionPoint, 0, kept.Length);
            }
        }
    }

    void PollEditorKeyboard()
    {
        string typed = Input.inputString;
        bool delete = Input.GetKeyDown(DeleteKeyCode);
        if (string.IsNullOrEmpty(typed) && !delete)
            return;
        TypeIntoFocus(typed, delete);
    }

    // The desktop keyboard's characters of one frame applied to the focused control's text at the
    // insertion point: backspace (8) removes before it, the delete key after it.
    public void TypeIntoFocus(string typed, bool deleteKey)
    {
        IKeyFocusable k = (IKeyFocusable)focus;
        editText = k.Content ?? "";
        insertionPoint = Mathf.Clamp(insertionPoint, 0, editText.Length);
        editBuffer.Length = 0;
        editBuffer.Append(editText);
        if (typed != null)
            for (int i = 0; i < typed.Length; ++i)
            {
                char ch = typed[i];
                if (ch == '\b')
                {
                    if (insertionPoint > 0)
                    {
                        --insertionPoint;
                        editBuffer.Remove(insertionPoint, 1);
                    }
                }
                else
                {
                    editBuffer.Insert(insertionPoint, ch);
                    ++insertionPoint;
                }
            }
        if (deleteKey && insertionPoint < editBuffer.Length)
            editBuffer.Remove(insertionPoint, 1);
        editText = editBuffer.ToString();
        editText = k.SetInputText(editText, ref insertionPoint);
    }

    public static int InsertionAfterChange(string before, string after)
    {
        if (before == null || after == null)
            return 0;
        int common = Mathf.Min(before.Length, after.Length);
        for (int p = 0; p < common; ++p)
            if (before[p] != after[p])
                return p + 1;
        return after.Length;
    }
}
