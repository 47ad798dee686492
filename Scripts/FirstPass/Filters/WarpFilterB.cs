using TalmarEngine;

// Warps the picture around a centre, with a wider default radius.
public class WarpFilterB : ScreenFilterBase
{
    public Vector2 radius = new Vector2(0.4f, 0.4f);
    public float angle = 50f;
    public Vector2 center = new Vector2(0.5f, 0.5f);

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = MaterialOrPassThrough(source, destination);
        if (material != null)
            ScreenFilterUtil.RenderDistortion(material, source, destination, angle, center, radius);
    }
}
