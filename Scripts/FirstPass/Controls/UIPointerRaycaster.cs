using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Lets controls seen through a render texture be used: a hit on the surface becomes a ray of the
// view camera, and the control found behind it gets the pointer.
[ContractShell]
public class UIPointerRaycaster : MonoBehaviour, IUIObject
{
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

    public Camera ViewCamera { set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.ViewCamera"); } }
    public GameObject ControlRoot { set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.ControlRoot"); } }
    public void RegisterControls() { ContractShellAttribute.NotBuilt("UIPointerRaycaster.RegisterControls"); }
    public void AddControl(IUIObject control) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.AddControl"); }
    public bool RemoveControl(IUIObject control) { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.RemoveControl"); }
    public void OnControlInput(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.OnControlInput"); }
    public void ShowView() { ContractShellAttribute.NotBuilt("UIPointerRaycaster.ShowView"); }
    public void KeepViewOn() { ContractShellAttribute.NotBuilt("UIPointerRaycaster.KeepViewOn"); }
    public void Awake() { ContractShellAttribute.NotBuilt("UIPointerRaycaster.Awake"); }
    public IEnumerator Start() { ContractShellAttribute.NotBuilt("UIPointerRaycaster.Start"); yield break; }
    public IEnumerator HideAfterDelayRoutine() { ContractShellAttribute.NotBuilt("UIPointerRaycaster.HideAfterDelayRoutine"); yield break; }
    public bool inputEnabled { get { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.inputEnabled"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.inputEnabled"); } }
    public bool releaseTargetsOnDisable { get { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.releaseTargetsOnDisable"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.releaseTargetsOnDisable"); } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return ContractShellAttribute.NotBuilt<IUIObject>("UIPointerRaycaster.GetControl"); }
    public IUIObjectContainer Container { get { return ContractShellAttribute.NotBuilt<IUIObjectContainer>("UIPointerRaycaster.Container"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.Container"); } }
    public bool AcceptContainer(IUIObjectContainer container) { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.AcceptContainer"); }
    public bool GotFocus() { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.GotFocus"); }
    public void OnInput(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.OnInput"); }
    public void SetInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.SetInputDelegate"); }
    public void AddInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.AddInputDelegate"); }
    public void RemoveInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.RemoveInputDelegate"); }
    public void SetValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.SetValueChangedDelegate"); }
    public void AddValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.AddValueChangedDelegate"); }
    public void RemoveValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.RemoveValueChangedDelegate"); }
    public object data { get { return ContractShellAttribute.NotBuilt<object>("UIPointerRaycaster.data"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.data"); } }
    public bool draggable { get { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.draggable"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.draggable"); } }
    public LayerMask dropMask { get { return ContractShellAttribute.NotBuilt<LayerMask>("UIPointerRaycaster.dropMask"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.dropMask"); } }
    public bool dragging { get { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.dragging"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.dragging"); } }
    public GameObject dropTarget { get { return ContractShellAttribute.NotBuilt<GameObject>("UIPointerRaycaster.dropTarget"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.dropTarget"); } }
    public bool dropHandled { get { return ContractShellAttribute.NotBuilt<bool>("UIPointerRaycaster.dropHandled"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.dropHandled"); } }
    public float dragOffset { get { return ContractShellAttribute.NotBuilt<float>("UIPointerRaycaster.dragOffset"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.dragOffset"); } }
    public int dragEasing { get { return ContractShellAttribute.NotBuilt<int>("UIPointerRaycaster.dragEasing"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.dragEasing"); } }
    public float dragEasingDuration { get { return ContractShellAttribute.NotBuilt<float>("UIPointerRaycaster.dragEasingDuration"); } set { ContractShellAttribute.NotBuilt("UIPointerRaycaster.dragEasingDuration"); } }
    public void DragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.DragUpdatePosition"); }
    public void CancelDrag() { ContractShellAttribute.NotBuilt("UIPointerRaycaster.CancelDrag"); }
    public void OnDragDropEvent(VexDragDropParams parms) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.OnDragDropEvent"); }
    public void AddDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.AddDragDropDelegate"); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.RemoveDragDropDelegate"); }
    public void SetDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.SetDragDropDelegate"); }
    public void SetDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.SetDragInputDelegate"); }
    public void AddDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.AddDragInputDelegate"); }
    public void RemoveDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPointerRaycaster.RemoveDragInputDelegate"); }
    public InputDelegate GetDragInputDelegate() { return ContractShellAttribute.NotBuilt<InputDelegate>("UIPointerRaycaster.GetDragInputDelegate"); }
}
