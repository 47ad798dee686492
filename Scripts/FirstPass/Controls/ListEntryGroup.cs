using TalmarEngine;

// Turns the sprites, controls and texts below its game object into one item of a scrolling list.
[ContractShell]
public class ListEntryGroup : TextControlBase, IUIListObject, IUIObjectContainer
{
    [System.NonSerialized] public System.Collections.Generic.List<SpriteRoot> sprites = new System.Collections.Generic.List<SpriteRoot>();
    [System.NonSerialized] public System.Collections.Generic.List<SpriteText> texts = new System.Collections.Generic.List<SpriteText>();
    public Camera renderCamera;
    [System.NonSerialized] public UIScrollingList list;
    [System.NonSerialized] public bool childrenFound;
    [System.NonSerialized] public Vector2 topLeft;
    [System.NonSerialized] public Vector2 bottomRight;
    [System.NonSerialized] public Rect3D clippingRect;
    [System.NonSerialized] public bool clipped;
    [System.NonSerialized] public int index;
    [System.NonSerialized] public bool selected;

    public bool IsContainer() { return ContractShellAttribute.NotBuilt<bool>("ListEntryGroup.IsContainer"); }
    public void FindOuterEdges() { ContractShellAttribute.NotBuilt("ListEntryGroup.FindOuterEdges"); }
    public Vector2 TopLeftEdge() { return ContractShellAttribute.NotBuilt<Vector2>("ListEntryGroup.TopLeftEdge"); }
    public Vector2 BottomRightEdge() { return ContractShellAttribute.NotBuilt<Vector2>("ListEntryGroup.BottomRightEdge"); }
    public void Hide(bool hide) { ContractShellAttribute.NotBuilt("ListEntryGroup.Hide"); }
    public bool Managed { get { return ContractShellAttribute.NotBuilt<bool>("ListEntryGroup.Managed"); } }
    public Rect3D ClippingRect { get { return ContractShellAttribute.NotBuilt<Rect3D>("ListEntryGroup.ClippingRect"); } set { ContractShellAttribute.NotBuilt("ListEntryGroup.ClippingRect"); } }
    public bool Clipped { get { return ContractShellAttribute.NotBuilt<bool>("ListEntryGroup.Clipped"); } set { ContractShellAttribute.NotBuilt("ListEntryGroup.Clipped"); } }
    public void Unclip() { ContractShellAttribute.NotBuilt("ListEntryGroup.Unclip"); }
    public virtual UIScrollingList List { get { return ContractShellAttribute.NotBuilt<UIScrollingList>("ListEntryGroup.List"); } set { ContractShellAttribute.NotBuilt("ListEntryGroup.List"); } }
    public int Index { get { return ContractShellAttribute.NotBuilt<int>("ListEntryGroup.Index"); } set { ContractShellAttribute.NotBuilt("ListEntryGroup.Index"); } }
    public SpriteText TextObject { get { return ContractShellAttribute.NotBuilt<SpriteText>("ListEntryGroup.TextObject"); } }
    public bool Selected { get { return ContractShellAttribute.NotBuilt<bool>("ListEntryGroup.Selected"); } set { ContractShellAttribute.NotBuilt("ListEntryGroup.Selected"); } }
    public void Delete() { ContractShellAttribute.NotBuilt("ListEntryGroup.Delete"); }
    public Camera RenderCamera { get { return ContractShellAttribute.NotBuilt<Camera>("ListEntryGroup.RenderCamera"); } set { ContractShellAttribute.NotBuilt("ListEntryGroup.RenderCamera"); } }
    public void AddChild(GameObject child) { ContractShellAttribute.NotBuilt("ListEntryGroup.AddChild"); }
    public void RemoveChild(GameObject child) { ContractShellAttribute.NotBuilt("ListEntryGroup.RemoveChild"); }
    public void AddSubject(GameObject subject) { ContractShellAttribute.NotBuilt("ListEntryGroup.AddSubject"); }
    public void RemoveSubject(GameObject subject) { ContractShellAttribute.NotBuilt("ListEntryGroup.RemoveSubject"); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override void UpdateCollider() { base.UpdateCollider(); }
    public override TransitionSet GetTransitions(int state) { return ContractShellAttribute.NotBuilt<TransitionSet>("ListEntryGroup.GetTransitions"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("ListEntryGroup.Transitions"); } set { ContractShellAttribute.NotBuilt("ListEntryGroup.Transitions"); } }
    public override string[] StateNames { get { return ContractShellAttribute.NotBuilt<string[]>("ListEntryGroup.StateNames"); } }
    public override IUIObjectContainer Container { get { return base.Container; } set { base.Container = value; } }
    public override void OnInput(POINTER_INFO ptr) { base.OnInput(ptr); }
    public override void Start() { base.Start(); }
    public void FindChildren() { ContractShellAttribute.NotBuilt("ListEntryGroup.FindChildren"); }
    public SpriteRoot GetSprite(string name) { return ContractShellAttribute.NotBuilt<SpriteRoot>("ListEntryGroup.GetSprite"); }
    public SpriteText GetTextElement(string name) { return ContractShellAttribute.NotBuilt<SpriteText>("ListEntryGroup.GetTextElement"); }
    public void MakeChild(GameObject child) { ContractShellAttribute.NotBuilt("ListEntryGroup.MakeChild"); }
}
