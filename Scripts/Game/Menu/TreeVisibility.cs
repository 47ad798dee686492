using TalmarEngine;

// Shows or hides an object and everything below it: renderers and batched sprites, the kit's
// controls (their enabled flags), a scrolling list's items and a material toggle. The menu's
// panels, the notice, the repair hint and the score board all walk their trees through it.
public static class TreeVisibility
{
    // How a walk treats the kit's sprites: Batched collapses only a sprite drawn as a slot of a
    // sprite batch (an own-mesh sprite is switched by its renderer alone); Every hides the quad of
    // every sprite as well.
    public enum Sprites { Batched, Every }

    public static void Set(GameObject target, bool visible) { Set(target, visible, Sprites.Batched); }

    public static void Set(GameObject target, bool visible, Sprites sprites)
    {
        if (!SetNode(target, visible, sprites))
            return;
        Transform node = target.transform;
        for (int i = 0; i < node.childCount; i++)
        {
            Transform child = node.GetChild(i);
            if (child == null)
                break;
            Set(child.gameObject, visible, sprites);
        }
    }

    // The object alone, without its children. False when there is no object, or when what the
    // step set (a control's flag runs its script) removed it.
    public static bool SetNode(GameObject target, bool visible, Sprites sprites = Sprites.Batched)
    {
        if (target == null)
            return false;
        if (sprites == Sprites.Every)
        {
            if (target.renderer != null)
                target.renderer.enabled = visible;
            foreach (Component c in target.GetComponents(typeof(SpriteRoot)))
            {
                var sprite = c as SpriteRoot;
                if (sprite)
                    sprite.SetHidden(!visible);
            }
        }
        else
        {
            SetDrawn(target, visible);
        }
        foreach (Component control in target.GetComponents(typeof(IUIObject)))
            if (control)
                ((IUIObject)control).inputEnabled = visible;
        if (target == null)
            return false;
        var list = (UIScrollingList)target.GetComponent(typeof(UIScrollingList));
        if (list != null)
            SetItems(list, visible);
        var toggle = (RendererMaterialToggle)target.GetComponent(typeof(RendererMaterialToggle));
        if (toggle != null)
            toggle.Active = visible;
        return target != null;
    }

    // A list that clips its items is shown by its own clipping pass, which shows the items inside
    // its view and nothing else: showing every item first would leave those outside shown, as the
    // pass hides only what it showed itself (a row's label would then stand below the list).
    static void SetItems(UIScrollingList list, bool visible)
    {
        if (visible && list.clipItems)
        {
            list.ClipItems();
            return;
        }
        for (int i = 0; i < list.Count; i++)
        {
            IUIListObject item = list.GetItem(i);
            if (item != null)
                item.Hide(!visible);
        }
    }

    // Shows or hides what the object itself draws: its renderer, and a sprite drawn as a slot of a
    // sprite batch, which has no renderer of its own (hidden, its quad collapses).
    public static void SetDrawn(GameObject target, bool visible)
    {
        if (target == null)
            return;
        if (target.renderer != null)
            target.renderer.enabled = visible;
        var sprite = (SpriteRoot)target.GetComponent(typeof(SpriteRoot));
        if (sprite != null && sprite.Batched() && sprite.IsHidden() == visible)
            sprite.SetHidden(!visible);
    }
}
