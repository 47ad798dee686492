using TalmarEngine;

// One pointer seen through one camera: what produced it, what happened since the last poll, its
// positions and rays, and the control that owns it.
[ContractShell]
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

    public void Copy(POINTER_INFO source) { ContractShellAttribute.NotBuilt("POINTER_INFO.Copy"); }
    public void CopySharedState(POINTER_INFO source) { ContractShellAttribute.NotBuilt("POINTER_INFO.CopySharedState"); }
    public void Reset(int actionId) { ContractShellAttribute.NotBuilt("POINTER_INFO.Reset"); }
}
