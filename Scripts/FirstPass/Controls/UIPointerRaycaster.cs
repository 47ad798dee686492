using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Lets controls seen through a render texture be used: a hit on the surface becomes a ray of the
// view camera, and the control found behind it gets the pointer.
public class UIPointerRaycaster : MonoBehaviour, IUIObject
{
    public const string NoColliderText = "UIPointerRaycaster: {0} has no collider, so its surface cannot be hit";

    public Camera viewCamera;
    public GameObject controlRoot;
    [System.NonSerialized] public List<IUIObject> controls = new List<IUIObject>();
    [System.NonSerialized] public IUIObjectContainer container;
    public int layerMask = -1;
    public float maxDistance = float.PositiveInfinity;
    public bool autoRegister = true;
    public bool switchOffWhenIdle;
    public float idleDelay;
    [System.NonSerialized] public bool switchOffPending;

    InputDelegate controlInput;

    InputDelegate ControlInput
    {
        get
        {
            if (controlInput == null)
                controlInput = OnControlInput;
            return controlInput;
        }
    }

    public Camera ViewCamera { set { viewCamera = value; } }

    public GameObject ControlRoot
    {
        set
        {
            controlRoot = value;
            if (autoRegister)
                RegisterControls();
        }
    }

    public void RegisterControls()
    {
        foreach (IUIObject control in controls)
        {
            IUIObject live = UIManager.Live(control);
            if (live == null)
                continue;
            live.RemoveInputDelegate(ControlInput);
            live.RemoveDragInputDelegate(ControlInput);
        }
        controls.Clear();
        if (controlRoot == null)
            return;
        foreach (Component found in controlRoot.GetComponentsInChildren(typeof(IUIObject), true))
        {
            IUIObject control = (IUIObject)found;
            controls.Add(control);
            control.AddInputDelegate(ControlInput);
            control.AddDragInputDelegate(ControlInput);
        }
    }

    public void AddControl(IUIObject control)
    {
        if (UIManager.Live(control) == null)
            return;
        controls.Add(control);
        control.AddInputDelegate(ControlInput);
    }

    public bool RemoveControl(IUIObject control)
    {
        bool removed = controls.Remove(control);
        if (UIManager.Live(control) != null)
            control.RemoveInputDelegate(ControlInput);
        return removed;
    }

    Vector3 ViewPoint(Vector2 textureCoord)
    {
        return new Vector3(textureCoord.x * viewCamera.pixelWidth, textureCoord.y * viewCamera.pixelHeight, 0f);
    }

    // Rewrites a record of a registered control into the view camera's terms before the control
    // acts on it.
    public void OnControlInput(ref POINTER_INFO ptr)
    {
        CancelSwitchOff();
        if (viewCamera == null)
            return;
        ptr.position = ViewPoint(ptr.hit.textureCoord);
        float wheel = ptr.delta.z;
        Vector3 q = Vector3.zero;
        RaycastHit previous;
        Collider surface = collider;
        if (ptr.previousRay.direction != Vector3.zero && surface != null
            && surface.Raycast(ptr.previousRay, out previous, maxDistance))
        {
            q = ViewPoint(previous.textureCoord);
            ptr.delta = ptr.position - q;
        }
        else
        {
            ptr.delta = Vector3.zero;
        }
        ptr.delta.z = wheel;
        ptr.ray = viewCamera.ScreenPointToRay(ptr.position);
        ptr.previousRay = viewCamera.ScreenPointToRay(q);
        ptr.camera = viewCamera;
        ptr.maxDistance = maxDistance;
        ptr.layerMask = layerMask;
        RaycastHit hit;
        if (Physics.Raycast(ptr.ray, out hit, maxDistance, layerMask))
            ptr.hit = hit;
        else
            ptr.hit = default(RaycastHit);

        if (!switchOffWhenIdle)
            return;
        if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.MoveOff || ptr.inputEvent == POINTER_INFO.EVENT_KIND.ReleaseOff)
        {
            StartSwitchOff();
        }
        else if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap)
        {
            IUIObject target = UIManager.Live(ptr.target);
            Collider tapped = target != null ? target.gameObject.GetComponent<Collider>() : null;
            RaycastHit onTarget;
            if (tapped == null || !tapped.Raycast(ptr.ray, out onTarget, maxDistance))
                StartSwitchOff();
        }
    }

    public void ShowView()
    {
        if (viewCamera == null || viewCamera.gameObject.active)
            return;
        viewCamera.gameObject.active = true;
        StartSwitchOff();
    }

    public void KeepViewOn()
    {
        if (viewCamera == null)
            return;
        gameObject.active = true;
        viewCamera.gameObject.active = true;
        switchOffPending = false;
        StopAllCoroutines();
        switchOffWhenIdle = false;
    }

    void CancelSwitchOff()
    {
        switchOffPending = false;
        StopAllCoroutines();
    }

    void StartSwitchOff()
    {
        StartCoroutine(HideAfterDelayRoutine());
    }

    public void Awake()
    {
        Collider surface = collider;
        if (surface == null)
            Debug.LogError(string.Format(NoColliderText, name), this);
        else
            surface.isTrigger = true;
        if (viewCamera == null)
            viewCamera = Camera.main;
        if (autoRegister)
            RegisterControls();
    }

    public IEnumerator Start()
    {
        yield return new WaitForEndOfFrame();
        if (switchOffWhenIdle && viewCamera != null)
            viewCamera.gameObject.active = false;
    }

    // The delayed switch-off: one frame (or idleDelay seconds of game time), then the end of that
    // frame; any use of the view in between cancels it.
    public IEnumerator HideAfterDelayRoutine()
    {
        switchOffPending = true;
        if (idleDelay == 0f)
            yield return null;
        else
            yield return new WaitForSeconds(idleDelay);
        yield return new WaitForEndOfFrame();
        if (switchOffPending && viewCamera != null)
            viewCamera.gameObject.active = false;
    }

    // ---- The control interface: only the lookup of the control behind the surface is real.

    public bool inputEnabled { get { return false; } set { } }
    public bool releaseTargetsOnDisable { get { return false; } set { } }

    public IUIObject GetControl(ref POINTER_INFO ptr)
    {
        if (viewCamera == null)
            return null;
        Vector3 s = ViewPoint(ptr.hit.textureCoord);
        GameObject view = viewCamera.gameObject;
        bool switchedOn = false;
        if (!view.active)
        {
            view.active = true;
            switchedOn = true;
        }
        IUIObject control = null;
        RaycastHit hit;
        if (Physics.Raycast(viewCamera.ScreenPointToRay(s), out hit, maxDistance, layerMask) && hit.collider != null)
            control = UIManager.ControlOf(hit.collider.gameObject);
        if (switchOffWhenIdle && control != null && control.inputEnabled)
        {
            CancelSwitchOff();
            switchedOn = false;
        }
        if (switchedOn && view != null)
            view.active = false;
        return control;
    }

    public IUIObjectContainer Container { get { return container; } set { container = value; } }

    public bool AcceptContainer(IUIObjectContainer candidate)
    {
        Component candidateComponent = candidate as Component;
        Transform target = candidateComponent != null ? candidateComponent.transform : null;
        for (Transform t = transform.parent; t != null; t = t.parent)
        {
            if (t == target)
            {
                Container = candidate;
                return true;
            }
            if (t.GetComponent(typeof(IUIObjectContainer)) != null)
                return false;
        }
        return false;
    }

    public bool GotFocus() { return false; }
    public void OnInput(POINTER_INFO ptr) { }
    public void SetInputDelegate(InputDelegate del) { }
    public void AddInputDelegate(InputDelegate del) { }
    public void RemoveInputDelegate(InputDelegate del) { }
    public void SetValueChangedDelegate(ValueChangedDelegate del) { }
    public void AddValueChangedDelegate(ValueChangedDelegate del) { }
    public void RemoveValueChangedDelegate(ValueChangedDelegate del) { }
    public object data { get { return null; } set { } }
    public bool draggable { get { return false; } set { } }
    public LayerMask dropMask { get { return -1; } set { } }
    public bool dragging { get { return false; } set { } }
    public GameObject dropTarget { get { return null; } set { } }
    public bool dropHandled { get { return false; } set { } }
    public float dragOffset { get { return 0f; } set { } }
    public int dragEasing { get { return 0; } set { } }
    public float dragEasingDuration { get { return 0f; } set { } }
    public void DragUpdatePosition(POINTER_INFO ptr) { }
    public void CancelDrag() { }
    public void OnDragDropEvent(VexDragDropParams parms) { }
    public void AddDragDropDelegate(DragDropDelegate del) { }
    public void RemoveDragDropDelegate(DragDropDelegate del) { }
    public void SetDragDropDelegate(DragDropDelegate del) { }
    public void SetDragInputDelegate(InputDelegate del) { }
    public void AddDragInputDelegate(InputDelegate del) { }
    public void RemoveDragInputDelegate(InputDelegate del) { }
    public InputDelegate GetDragInputDelegate() { return null; }
}
