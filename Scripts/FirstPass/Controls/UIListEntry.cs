using TalmarEngine;

// A push button that is an item of a scrolling list: selection look, drags that scroll the list.
[ContractShell]
public class UIListEntry : UIPushButton, IUIListObject
{
    [System.NonSerialized] public UIScrollingList list;
    public bool activeOnlyWhenSelected = true;
    [System.NonSerialized] public int index;
    [System.NonSerialized] public bool selected;
    [System.NonSerialized] public Vector2 topLeft;
    [System.NonSerialized] public Vector2 bottomRight;
    [System.NonSerialized] public Vector3 colliderCenter;

    public bool IsContainer() { return ContractShellAttribute.NotBuilt<bool>("UIListEntry.IsContainer"); }
    public virtual void Hide(bool hide) { ContractShellAttribute.NotBuilt("UIListEntry.Hide"); }
    public virtual bool Managed { get { return ContractShellAttribute.NotBuilt<bool>("UIListEntry.Managed"); } }
    public Rect3D ClippingRect { get { return ContractShellAttribute.NotBuilt<Rect3D>("UIListEntry.ClippingRect"); } set { ContractShellAttribute.NotBuilt("UIListEntry.ClippingRect"); } }
    public bool Clipped { get { return ContractShellAttribute.NotBuilt<bool>("UIListEntry.Clipped"); } set { ContractShellAttribute.NotBuilt("UIListEntry.Clipped"); } }
    public void Unclip() { ContractShellAttribute.NotBuilt("UIListEntry.Unclip"); }
    public virtual UIScrollingList List { get { return ContractShellAttribute.NotBuilt<UIScrollingList>("UIListEntry.List"); } set { ContractShellAttribute.NotBuilt("UIListEntry.List"); } }
    public int Index { get { return ContractShellAttribute.NotBuilt<int>("UIListEntry.Index"); } set { ContractShellAttribute.NotBuilt("UIListEntry.Index"); } }
    public SpriteText TextObject { get { return ContractShellAttribute.NotBuilt<SpriteText>("UIListEntry.TextObject"); } }
    public bool Selected { get { return ContractShellAttribute.NotBuilt<bool>("UIListEntry.Selected"); } set { ContractShellAttribute.NotBuilt("UIListEntry.Selected"); } }
    public void Delete() { ContractShellAttribute.NotBuilt("UIListEntry.Delete"); }
    public Camera RenderCamera { get { return ContractShellAttribute.NotBuilt<Camera>("UIListEntry.RenderCamera"); } set { ContractShellAttribute.NotBuilt("UIListEntry.RenderCamera"); } }
    public void FindText() { ContractShellAttribute.NotBuilt("UIListEntry.FindText"); }
    public override void Awake() { base.Awake(); }
    public override void OnEnable() { base.OnEnable(); }
    public override void OnDisable() { base.OnDisable(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override string Text { get { return base.Text; } set { base.Text = value; } }
    public override void FindOuterEdges() { base.FindOuterEdges(); }
    public override void CropRight(float kept) { base.CropRight(kept); }
    public override void CropLeft(float kept) { base.CropLeft(kept); }
    public override void CropTop(float kept) { base.CropTop(kept); }
    public override void CropBottom(float kept) { base.CropBottom(kept); }
    public override void Uncrop() { base.Uncrop(); }
    public new static UIListEntry Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIListEntry>("UIListEntry.Create"); }
    public new static UIListEntry Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIListEntry>("UIListEntry.Create"); }
}
