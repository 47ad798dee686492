using System.Collections.Generic;
using TalmarEngine;

// Keeps its game object at a pixel offset from a screen edge, the screen middle or another
// object, at a distance in front of its camera. Placing is event-driven: at start, when a camera
// is handed over, when the offset or a world point is set, and after the screen-position
// animation writes the offset.
public class ScreenPlacement : MonoBehaviour, ICameraUser, IEditTimeSync
{
    // The class on the same game object whose camera a placement takes at wake-up, and the
    // message its game object's scripts get after every placement (no receiver needed).
    public const string CameraSourceClass = "SpriteText";
    public const string PlacedMessage = "OnScreenPlaced";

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

    // The placements of the reference chain being placed now, outermost first; a placement met a
    // second time closes a loop, which is reported once per walk and not followed.
    static readonly List<ScreenPlacement> s_Walk = new List<ScreenPlacement>();
    static bool s_LoopReported;

    public virtual void RefreshCamera() { UseCamera(viewCamera); }

    public virtual void UseCamera(Camera camera)
    {
        if (camera == null)
            return;
        viewCamera = camera;
        screenSize = new Vector2(camera.pixelWidth, camera.pixelHeight);
        if (placeReferenceFirst || (Application.isEditor && !Application.isPlaying))
            PlaceChain();
        else
            Place();
    }

    public virtual Camera ViewCamera
    {
        get { return viewCamera; }
        set { UseCamera(value); }
    }

    public virtual void SyncHookA() { EditTimeCheck(); }
    public virtual void SyncHookB() { EditTimeCheck(); }

    // At edit time: re-applies the camera when the settings, the camera's size or the object's
    // position changed since the last check.
    public virtual void EditTimeCheck()
    {
        if (Application.isPlaying)
            return;
        if (snapshot == null)
        {
            snapshot = new PlacementSnapshot();
            snapshot.Capture(this);
        }
        snapshot.Normalize(this);
        if (snapshot.Changed(this))
        {
            UseCamera(viewCamera);
            snapshot.Capture(this);
        }
    }

    public void Awake()
    {
        if (awake)
            return;
        awake = true;
        Component cameraSource = GetComponent(CameraSourceClass);
        if (cameraSource != null)
            viewCamera = ((ICameraUser)cameraSource).ViewCamera;
        if (viewCamera == null)
            viewCamera = Camera.main;
        if (anchor == null)
            anchor = new PlacementAnchor(this);
        else if (anchor.owner != this)
            anchor = new PlacementAnchor(this, anchor);
    }

    public void Start()
    {
        if (started)
            return;
        started = true;
        if (!awake)
            Awake();   // called on demand before the engine woke the component
        if (viewCamera != null)
            screenSize = new Vector2(viewCamera.pixelWidth, viewCamera.pixelHeight);
        PlaceChain();
    }

    public void Place()
    {
        if (!awake)
            return;
        if (keepWorldZ && viewCamera != null)
        {
            Transform cameraTransform = viewCamera.transform;
            screenOffset.z = Vector3.Dot(cameraTransform.forward.normalized, transform.position - cameraTransform.position);
        }
        Vector3 world = ScreenToWorld(screenOffset);
        if (keepWorldZ)
            world.z = transform.position.z;
        transform.position = world;
        SendMessage(PlacedMessage, SendMessageOptions.DontRequireReceiver);
    }

    // Places the reference object's placement first (recursively), then this one. A reference
    // loop is broken where it closes, with one error naming the chain.
    public void PlaceChain()
    {
        if (!started)
            Start();
        if (s_Walk.Contains(this))
        {
            ReportLoop();
            return;
        }
        s_Walk.Add(this);
        try
        {
            if (referenceObject != null)
            {
                ScreenPlacement reference = (ScreenPlacement)referenceObject.GetComponent(typeof(ScreenPlacement));
                if (reference != null)
                    reference.PlaceChain();
            }
            Place();
        }
        finally
        {
            s_Walk.Remove(this);
            if (s_Walk.Count == 0)
                s_LoopReported = false;
        }
    }

    void ReportLoop()
    {
        if (s_LoopReported)
            return;
        s_LoopReported = true;
        var names = new List<string>();
        foreach (ScreenPlacement walked in s_Walk)
            names.Add("'" + walked.name + "'");
        names.Add("'" + name + "'");
        Debug.LogError("The screen placement chain " + string.Join(" -> ", names.ToArray()) +
                       " returns to a placement already in it: it is placed without the loop");
    }

    public void SetScreenOffset(Vector3 offset)
    {
        screenOffset = offset;
        Place();
    }

    public void SetScreenOffset(int x, int y, float depth) { SetScreenOffset(new Vector3(x, y, depth)); }

    // The offset that places the object at the world point, from the camera's present size.
    public void PlaceAtWorldPoint(Vector3 point)
    {
        if (viewCamera == null)
            return;
        Vector3 s = viewCamera.WorldToScreenPoint(point);
        float width = viewCamera.pixelWidth, height = viewCamera.pixelHeight;
        switch (anchor.horizontal)
        {
            case HorizontalAnchor.LeftEdge: screenOffset.x = s.x; break;
            case HorizontalAnchor.RightEdge: screenOffset.x = s.x - width; break;
            case HorizontalAnchor.ScreenMiddle: screenOffset.x = s.x - width / 2f; break;
            case HorizontalAnchor.FromObject:
                if (referenceObject != null)
                    screenOffset.x = s.x - viewCamera.WorldToScreenPoint(referenceObject.position).x;
                break;
        }
        switch (anchor.vertical)
        {
            case VerticalAnchor.TopEdge: screenOffset.y = s.y - height; break;
            case VerticalAnchor.BottomEdge: screenOffset.y = s.y; break;
            case VerticalAnchor.ScreenMiddle: screenOffset.y = s.y - height / 2f; break;
            case VerticalAnchor.FromObject:
                if (referenceObject != null)
                    screenOffset.y = s.y - viewCamera.WorldToScreenPoint(referenceObject.position).y;
                break;
        }
        screenOffset.z = s.z;
        if (placeReferenceFirst)
            PlaceChain();
        else
            Place();
    }

    // The world point of an offset; the edges come from the cached screen size.
    public Vector3 ScreenToWorld(Vector3 offset)
    {
        if (!started)
            Start();
        if (viewCamera == null)
        {
            Debug.LogError("The screen placement of '" + name + "' has no camera to place it with: it stays where it is");
            return transform.position;
        }
        Vector3 current = viewCamera.WorldToScreenPoint(transform.position);
        Vector3 p = offset;
        switch (anchor.horizontal)
        {
            case HorizontalAnchor.Free: p.x = current.x; break;
            case HorizontalAnchor.LeftEdge: break;
            case HorizontalAnchor.RightEdge: p.x = screenSize.x + offset.x; break;
            case HorizontalAnchor.ScreenMiddle: p.x = screenSize.x * 0.5f + offset.x; break;
            case HorizontalAnchor.FromObject:
                p.x = referenceObject != null ? viewCamera.WorldToScreenPoint(referenceObject.position).x + offset.x : current.x;
                break;
        }
        switch (anchor.vertical)
        {
            case VerticalAnchor.Free: p.y = current.y; break;
            case VerticalAnchor.TopEdge: p.y = screenSize.y + offset.y; break;
            case VerticalAnchor.BottomEdge: break;
            case VerticalAnchor.ScreenMiddle: p.y = screenSize.y * 0.5f + offset.y; break;
            case VerticalAnchor.FromObject:
                p.y = referenceObject != null ? viewCamera.WorldToScreenPoint(referenceObject.position).y + offset.y : current.y;
                break;
        }
        return viewCamera.ScreenToWorldPoint(p);
    }

    public Vector3 ScreenToLocal(Vector3 offset) { return transform.InverseTransformPoint(ScreenToWorld(offset)); }

    public Vector3 ScreenToParentSpace(Vector3 offset) { return ScreenToLocal(offset) + transform.localPosition; }

    public Vector3 CurrentScreenPoint() { return viewCamera.WorldToScreenPoint(transform.position); }

    public void ReapplyCamera() { UseCamera(viewCamera); }

    // False when following the references from this placement comes back to one already seen.
    public bool ReferenceChainValid()
    {
        if (referenceObject == null)
            return true;
        var seen = new List<ScreenPlacement> { this };
        ScreenPlacement q = (ScreenPlacement)referenceObject.GetComponent(typeof(ScreenPlacement));
        while (q != null)
        {
            if (seen.Contains(q))
                return false;
            seen.Add(q);
            if (q.referenceObject == null)
                return true;
            q = (ScreenPlacement)q.referenceObject.GetComponent(typeof(ScreenPlacement));
        }
        return true;
    }
}
