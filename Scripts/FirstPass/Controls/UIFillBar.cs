using TalmarEngine;

// A bar that shows a fraction: a filled part cut on the right and an empty part cut on the left.
// The control's own sprite is the filled part; the empty part is a second sprite made at start.
// The bar takes no pointer input.
public class UIFillBar : SpriteControlBase
{
    [System.NonSerialized] public AtlasSpriteAlt emptySprite;
    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef(KitNames.FilledState), new AtlasAnimDef(KitNames.EmptyState) };
    public SpriteRoot[] filledLayers = new SpriteRoot[0];
    public SpriteRoot[] emptyLayers = new SpriteRoot[0];
    [System.NonSerialized] public int[] filledLayerStates;
    [System.NonSerialized] public int[] emptyLayerStates;
    public float value;

    // Clamped to [0, 1]; setting it always cuts both parts again.
    public float Value
    {
        get { return value; }
        set
        {
            this.value = Mathf.Clamp01(value);
            UpdateProgress();
        }
    }

    public void UpdateProgress()
    {
        float v = value;
        CropRight(v);
        if (emptySprite != null)
            emptySprite.CropLeft(1f - v);
        foreach (SpriteRoot layer in filledLayers ?? new SpriteRoot[0])
            if (layer != null)
                layer.CropRight(v);
        foreach (SpriteRoot layer in emptyLayers ?? new SpriteRoot[0])
            if (layer != null)
                layer.CropLeft(1f - v);
    }

    public override AtlasAnimDef[] GetClipDefs() { return states; }
    public override void SetClipDefs(AtlasAnimDef[] defs) { states = defs; }
    public override TransitionSet GetTransitions(int state) { return null; }
    public override TransitionSet[] Transitions { get { return null; } set { } }

    // The bar takes no input and passes none on.
    public override void OnInput(ref POINTER_INFO ptr) { }

    public override void Resize(float width, float height)
    {
        base.Resize(width, height);
        if (emptySprite != null)
            emptySprite.Resize(width, height);
    }

    public override void SetHidden(bool hidden)
    {
        base.SetHidden(hidden);
        if (emptySprite != null)
            emptySprite.SetHidden(hidden);
    }

    public override void SetTint(Color color)
    {
        base.SetTint(color);
        if (emptySprite != null)
            emptySprite.SetTint(color);
    }

    public override void ClearClip()
    {
        if (clipExempt)
            return;
        base.ClearClip();
        if (emptySprite != null)
            emptySprite.ClearClip();
    }

    public override bool IsClipped
    {
        get { return isClipped; }
        set
        {
            if (clipExempt)
                return;
            base.IsClipped = value;
            if (emptySprite != null)
                emptySprite.IsClipped = value;
        }
    }

    public override Rect3D ClipRegion
    {
        get { return clipRegion; }
        set
        {
            if (clipExempt)
                return;
            base.ClipRegion = value;
            if (emptySprite != null)
                emptySprite.ClipRegion = value;
        }
    }

    public override IUIObjectContainer Container
    {
        get { return container; }
        set
        {
            if (value != container && emptySprite != null)
            {
                if (container != null)
                    container.RemoveChild(emptySprite.gameObject);
                if (value != null)
                    value.AddChild(emptySprite.gameObject);
            }
            base.Container = value;
        }
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        var bar = source as UIFillBar;
        if (bar != null && Application.isPlaying && (flags & CopyFlags.Appearance) != 0 && emptySprite != null && bar.emptySprite != null)
            emptySprite.Copy(bar.emptySprite);
    }

    public override void ResetAppliedUVs()
    {
        if (states != null && states.Length > 0 && states[0] != null && states[0].frames != null && states[0].frames.Length > 0)
            frame = new SPRITE_FRAME(states[0].frames[0]);
        appliedUVs = frame.uvRect;
    }

    public override void Start()
    {
        if (HasStarted())
            return;
        base.Start();
        layerLists = new SpriteRoot[][] { filledLayers, emptyLayers };
        if (Application.isPlaying)
        {
            filledLayerStates = LayerStates(filledLayers, KitNames.FilledLayerState);
            emptyLayerStates = LayerStates(emptyLayers, KitNames.EmptyLayerState);
            MakeEmptyPart();
            Value = value;
            if (container != null)
                container.AddChild(emptySprite.gameObject);
            if (clips != null && clips.Length > 0)
                PlayClip(0);
        }
        if (batched && isHidden)
            SetHidden(true);
    }

    public static UIFillBar Create(string name, Vector3 pos) { return NewSpriteObject<UIFillBar>(name, pos); }

    public static UIFillBar Create(string name, Vector3 pos, Quaternion rotation)
    {
        return NewSpriteObject<UIFillBar>(name, pos, rotation);
    }

    // ---- Helpers.

    // Each layer's state for its part, shown; a layer that is none is reported and skipped.
    int[] LayerStates(SpriteRoot[] layers, string stateName)
    {
        int count = layers != null ? layers.Length : 0;
        var found = new int[count];
        for (int i = 0; i < count; i++)
        {
            found[i] = -1;
            if (layers[i] == null)
            {
                Debug.LogError(KitNames.MissingLayer(this));
                continue;
            }
            found[i] = layers[i].FindClipIndex(stateName);
            if (found[i] != -1)
                layers[i].PlayClipByIndex(found[i]);
        }
        return found;
    }

    void MakeEmptyPart()
    {
        var go = new GameObject(name + KitNames.EmptyPartSuffix);
        go.layer = gameObject.layer;
        go.transform.parent = transform;
        go.transform.localPosition = Vector3.zero;
        go.transform.localScale = Vector3.one;
        go.transform.localRotation = Quaternion.identity;
        emptySprite = (AtlasSpriteAlt)go.AddComponent(typeof(AtlasSpriteAlt));
        emptySprite.facingPlane = facingPlane;
        emptySprite.keepAcrossLevels = keepAcrossLevels;
        emptySprite.matchScreenPixels = matchScreenPixels;
        emptySprite.sizeFromFrame = sizeFromFrame;
        emptySprite.clipExempt = clipExempt;
        emptySprite.pixelInset = pixelInset;
        if (!batched)
        {
            Renderer mine = renderer, theirs = emptySprite.renderer;
            if (mine != null && theirs != null)
                theirs.sharedMaterial = mine.sharedMaterial;
        }
        else if (batcher != null)
        {
            emptySprite.SetBatched(true);
            emptySprite.batcher = batcher;
            batcher.Attach(emptySprite);
            emptySprite.SetSortLayer(sortLayer);
        }
        else
        {
            Debug.LogError(KitNames.NoBatcher(this));
        }
        emptySprite.SetTint(tint);
        emptySprite.SetPivot(pivot);
        emptySprite.Configure(quadWidth, quadHeight, quadMesh != null ? quadMesh.Material : null);
        if (states != null && states.Length > 1 && states[1] != null && states[1].frames != null && states[1].frames.Length > 0)
        {
            var copy = new AtlasAnimDef();
            copy.CopyFrom(states[1]);
            emptySprite.ReplaceClips(new[] { copy });
            emptySprite.PlayClip(0);
        }
        emptySprite.ViewCamera = viewCamera;
        emptySprite.SetHidden(isHidden);
    }
}
