using TalmarEngine;

// Warps the picture around a centre by an angle within a radius; its kinds differ only in their
// default radius.
public abstract class WarpFilterBase : ScreenFilterBase
{
    public Vector2 radius;
    public float angle = 50f;
    public Vector2 center = new Vector2(0.5f, 0.5f);

    protected WarpFilterBase(Vector2 defaultRadius)
    {
        radius = defaultRadius;
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = MaterialOrPassThrough(source, destination);
        if (material != null)
            ScreenFilterUtil.RenderDistortion(material, source, destination, angle, center, radius);
    }
}
