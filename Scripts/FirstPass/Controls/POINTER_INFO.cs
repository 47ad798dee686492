using TalmarEngine;

// One pointer seen through one camera: what produced it, what happened since the last poll, its
// positions and rays, and the control that owns it.
public struct POINTER_INFO
{
    public enum POINTER_KIND { Mouse = 1, Touch = 2, Ray = 4 }

    public enum EVENT_KIND
    {
        NoChange = 0, Press = 1, Release = 2, Tap = 3,
        Move = 4, MoveOff = 5, ReleaseOff = 6, Drag = 7
    }

    public POINTER_KIND type;
    public Camera camera;
    public int id;
    public int actionId;
    public EVENT_KIND inputEvent;
    public RaycastHit hit;
    public bool held;
    public Vector3 position;
    public Vector3 pressPosition;
    public Vector3 delta;
    public bool isTap;
    public Ray ray;
    public Ray previousRay;
    public float maxDistance;
    public IUIObject target;
    public int layerMask;
    public bool passedOnByControl;
    public float pressTime;

    // Every field of the source except passedOnByControl, which stays the control's own mark.
    public void Copy(POINTER_INFO source)
    {
        type = source.type;
        camera = source.camera;
        id = source.id;
        actionId = source.actionId;
        inputEvent = source.inputEvent;
        hit = source.hit;
        held = source.held;
        position = source.position;
        pressPosition = source.pressPosition;
        delta = source.delta;
        isTap = source.isTap;
        ray = source.ray;
        previousRay = source.previousRay;
        maxDistance = source.maxDistance;
        target = source.target;
        layerMask = source.layerMask;
        pressTime = source.pressTime;
    }

    // The pointer's state as seen through another camera: this record keeps its own camera, rays,
    // limits and target, and its hit is cleared until its own raycast fills it.
    public void CopySharedState(POINTER_INFO source)
    {
        actionId = source.actionId;
        inputEvent = source.inputEvent;
        held = source.held;
        position = source.position;
        pressPosition = source.pressPosition;
        delta = source.delta;
        isTap = source.isTap;
        pressTime = source.pressTime;
        hit = default(RaycastHit);
    }

    // Ready for a new press: the motion state is zeroed and the tap flag set; what the manager
    // assigned to the record (kind, camera, slot, limits, target) stays.
    public void Reset(int actionId)
    {
        this.actionId = actionId;
        inputEvent = EVENT_KIND.NoChange;
        held = false;
        position = Vector3.zero;
        pressPosition = Vector3.zero;
        delta = Vector3.zero;
        ray = default(Ray);
        previousRay = default(Ray);
        isTap = true;
        hit = default(RaycastHit);
        pressTime = 0f;
    }
}
