using TalmarEngine;

// The knob of a slider: a push button dragged along the bar that reports its value.
public class UISliderThumb : UIPushButton
{
    [System.NonSerialized] public UISliderControl slider;
    [System.NonSerialized] public Vector3 origin;
    [System.NonSerialized] public float maxTravel;
    [System.NonSerialized] public Plane dragPlane;
    [System.NonSerialized] public Vector2 colliderScale;
    [System.NonSerialized] public float halfColliderWidth;
    [System.NonSerialized] public float dragDelta;
    [System.NonSerialized] public Vector3 currentPoint;
    [System.NonSerialized] public Vector3 dragPosition;
    [System.NonSerialized] public Vector3 lastPoint;

    public void SetOrigin(Vector3 value) { origin = value; }
    public float MaxTravel { set { maxTravel = value; } }
    public UISliderControl Slider { get { return slider; } set { slider = value; } }
    public void SetColliderScale(Vector2 scale) { colliderScale = scale; }

    public float GetValue()
    {
        return maxTravel == 0f ? 0f : (transform.localPosition.x - origin.x) / maxTravel;
    }

    public void SetValue(float value)
    {
        transform.localPosition = origin + Vector3.right * (maxTravel * value);
    }

    // The pointer ray's point on the knob's own plane, in the parent's space; the ray's distance to
    // the plane is taken whether or not the cast reports a hit.
    public Vector3 PointOnPlane(Ray ray)
    {
        dragPlane = new Plane(-transform.forward, transform.position);
        dragPlane.Raycast(ray, out dragDelta);
        Vector3 p = ray.origin + ray.direction * dragDelta;
        Transform parent = transform.parent;
        return parent != null ? parent.InverseTransformPoint(p) : p;
    }

    public void Setup()
    {
        if (!HasStarted())
            Start();
        ResetAppliedUVs();
        RefreshUVs();
    }

    public override void Awake()
    {
        base.Awake();
        origin = transform.localPosition;
    }

    public override void OnInput(ref POINTER_INFO ptr)
    {
        base.OnInput(ref ptr);
        if (isDeleted || !inputEnabled)
            return;
        if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Press)
        {
            lastPoint = PointOnPlane(ptr.ray);
        }
        else if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Drag)
        {
            DragStep(PointOnPlane(ptr.ray));
            if (slider != null)
                slider.KnobMoved(this, GetValue());
        }
    }

    // One drag step to a pointer point: the knob follows the point's horizontal change within its
    // track, and a point far past either end is pulled back to within half a knob width of it.
    public void DragStep(Vector3 point)
    {
        currentPoint = point;
        dragDelta = currentPoint.x - lastPoint.x;
        lastPoint = currentPoint;
        dragPosition = transform.localPosition;
        dragPosition.x = Mathf.Clamp(dragPosition.x + dragDelta, origin.x, origin.x + maxTravel);
        transform.localPosition = dragPosition;
        lastPoint.x = Mathf.Clamp(lastPoint.x, origin.x - halfColliderWidth, origin.x + halfColliderWidth + maxTravel);
    }

    public override void UpdateCollider()
    {
        base.UpdateCollider();
        // A hand-made collider is never refitted, so scaling it here would grow it on every refit.
        if (customCollider || isDeleted || quadMesh == null)
            return;
        BoxCollider box = collider as BoxCollider;
        if (box == null || IsHidden())
            return;
        Vector3 size = box.size;
        size.x *= colliderScale.x;
        size.y *= colliderScale.y;
        size.z = 0.001f;
        box.size = size;
        halfColliderWidth = size.x * 0.5f;
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UISliderThumb b = source as UISliderThumb;
        if (b == null)
            return;
        if ((flags & CopyFlags.State) != 0)
        {
            origin = b.origin;
            dragPlane = b.dragPlane;
        }
        if ((flags & CopyFlags.Settings) != 0)
        {
            maxTravel = b.maxTravel;
            colliderScale = b.colliderScale;
        }
    }

    public new static UISliderThumb Create(string name, Vector3 pos) { return ControlSupport.NewObject<UISliderThumb>(name, pos); }

    public new static UISliderThumb Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<UISliderThumb>(name, pos, rotation); }
}
