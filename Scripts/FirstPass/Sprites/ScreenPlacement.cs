using TalmarEngine;

// Keeps its game object at a pixel offset from a screen edge, the screen middle or another object.
[ContractShell]
public class ScreenPlacement : MonoBehaviour, ICameraUser, IEditTimeSync
{
    public Camera viewCamera;
    public PlacementAnchor anchor;
    public Transform referenceObject;
    public Vector3 screenOffset = new Vector3(0f, 0f, 1f);
    public bool keepWorldZ;
    public bool placeReferenceFirst = true;
    public bool followManualMoves;
    [System.NonSerialized] public PlacementSnapshot snapshot = new PlacementSnapshot();
    [System.NonSerialized] public Vector2 screenSize;
    [System.NonSerialized] public bool awake;
    [System.NonSerialized] public bool started;

    public virtual void RefreshCamera() { ContractShellAttribute.NotBuilt("ScreenPlacement.RefreshCamera"); }
    public virtual void UseCamera(Camera camera) { ContractShellAttribute.NotBuilt("ScreenPlacement.UseCamera"); }

    public virtual Camera ViewCamera
    {
        get { return ContractShellAttribute.NotBuilt<Camera>("ScreenPlacement.ViewCamera"); }
        set { ContractShellAttribute.NotBuilt("ScreenPlacement.ViewCamera"); }
    }

    public virtual void SyncHookA() { ContractShellAttribute.NotBuilt("ScreenPlacement.SyncHookA"); }
    public virtual void SyncHookB() { ContractShellAttribute.NotBuilt("ScreenPlacement.SyncHookB"); }
    public virtual void EditTimeCheck() { ContractShellAttribute.NotBuilt("ScreenPlacement.EditTimeCheck"); }

    public void Awake() { ContractShellAttribute.NotBuilt("ScreenPlacement.Awake"); }
    public void Start() { ContractShellAttribute.NotBuilt("ScreenPlacement.Start"); }
    public void Place() { ContractShellAttribute.NotBuilt("ScreenPlacement.Place"); }
    public void PlaceChain() { ContractShellAttribute.NotBuilt("ScreenPlacement.PlaceChain"); }
    public void SetScreenOffset(Vector3 offset) { ContractShellAttribute.NotBuilt("ScreenPlacement.SetScreenOffset"); }
    public void SetScreenOffset(int x, int y, float depth) { ContractShellAttribute.NotBuilt("ScreenPlacement.SetScreenOffset"); }
    public void PlaceAtWorldPoint(Vector3 point) { ContractShellAttribute.NotBuilt("ScreenPlacement.PlaceAtWorldPoint"); }
    public Vector3 ScreenToWorld(Vector3 offset) { return ContractShellAttribute.NotBuilt<Vector3>("ScreenPlacement.ScreenToWorld"); }
    public Vector3 ScreenToLocal(Vector3 offset) { return ContractShellAttribute.NotBuilt<Vector3>("ScreenPlacement.ScreenToLocal"); }
    public Vector3 ScreenToParentSpace(Vector3 offset) { return ContractShellAttribute.NotBuilt<Vector3>("ScreenPlacement.ScreenToParentSpace"); }
    public Vector3 CurrentScreenPoint() { return ContractShellAttribute.NotBuilt<Vector3>("ScreenPlacement.CurrentScreenPoint"); }
    public void ReapplyCamera() { ContractShellAttribute.NotBuilt("ScreenPlacement.ReapplyCamera"); }
    public bool ReferenceChainValid() { return ContractShellAttribute.NotBuilt<bool>("ScreenPlacement.ReferenceChainValid"); }
}
