using TalmarEngine;

// Shows or hides an object and everything below it: renderers and batched sprites, the kit's
// controls (their enabled flags), a scrolling list's items and a material toggle.
public static class TreeVisibility
{
    public static void Set(GameObject target, bool visible)
    {
        if (target == null)
            return;
        SetDrawn(target, visible);
        foreach (Component control in target.GetComponents(typeof(IUIObject)))
            ((IUIObject)control).inputEnabled = visible;
        var list = (UIScrollingList)target.GetComponent(typeof(UIScrollingList));
        if (list != null)
        {
            for (int i = 0; i < list.Count; i++)
                list.GetItem(i).Hide(!visible);
            if (visible)
                list.ClipItems();
        }
        var toggle = (RendererMaterialToggle)target.GetComponent(typeof(RendererMaterialToggle));
        if (toggle != null)
            toggle.active = visible;
        Transform node = target.transform;
        for (int i = 0; i < node.childCount; i++)
        {
            Transform child = node.GetChild(i);
            if (child == null)
                break;
            Set(child.gameObject, visible);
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
