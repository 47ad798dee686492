using TalmarEngine;

// The knob of a slider: a push button dragged along the bar that reports its value.
[ContractShell]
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

    public void SetOrigin(Vector3 value) { ContractShellAttribute.NotBuilt("UISliderThumb.SetOrigin"); }
    public float MaxTravel { set { ContractShellAttribute.NotBuilt("UISliderThumb.MaxTravel"); } }
    public UISliderControl Slider { get { return ContractShellAttribute.NotBuilt<UISliderControl>("UISliderThumb.Slider"); } set { ContractShellAttribute.NotBuilt("UISliderThumb.Slider"); } }
    public void SetColliderScale(Vector2 scale) { ContractShellAttribute.NotBuilt("UISliderThumb.SetColliderScale"); }
    public float GetValue() { return ContractShellAttribute.NotBuilt<float>("UISliderThumb.GetValue"); }
    public void SetValue(float value) { ContractShellAttribute.NotBuilt("UISliderThumb.SetValue"); }
    public Vector3 PointOnPlane(Ray ray) { return ContractShellAttribute.NotBuilt<Vector3>("UISliderThumb.PointOnPlane"); }
    public void Setup() { ContractShellAttribute.NotBuilt("UISliderThumb.Setup"); }
    public override void Awake() { base.Awake(); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void UpdateCollider() { base.UpdateCollider(); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public new static UISliderThumb Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UISliderThumb>("UISliderThumb.Create"); }
    public new static UISliderThumb Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UISliderThumb>("UISliderThumb.Create"); }
}
