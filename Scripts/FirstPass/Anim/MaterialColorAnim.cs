using TalmarEngine;

// Animates the main colour of a material.
public class MaterialColorAnim : ColorAnimBase<Material>
{
    public MaterialColorAnim() : base(ANIM_TYPE.MaterialColor) { }

    protected override Color Read(Material material) { return material.color; }
    protected override void Write(Material material, Color color) { material.color = color; }

    // The renderer's own instance of its material, so that other renderers keep their colour.
    protected override Material Find(GameObject gameObject)
    {
        Renderer renderer = gameObject.renderer;
        return renderer != null ? renderer.material : null;
    }

    public static MaterialColorAnim Launch(Material subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        MaterialColorAnim anim = Take<MaterialColorAnim>(ANIM_TYPE.MaterialColor);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static MaterialColorAnim Launch(Material subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        MaterialColorAnim anim = Take<MaterialColorAnim>(ANIM_TYPE.MaterialColor);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public void Restart() { RunAgain(); }
}
