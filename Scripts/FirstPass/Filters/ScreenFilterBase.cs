using TalmarEngine;

// The base of the shader-driven screen filters: checks support once at start, makes the filter
// material on the first image and destroys it when the filter is disabled.
public class ScreenFilterBase : MonoBehaviour
{
    public Shader shader;
    [System.NonSerialized] public Material filterMaterial;

    protected virtual void Start() { CheckSupport(); }

    protected virtual void OnDisable() { ReleaseMaterial(); }

    public virtual void CheckSupport()
    {
        if (!SystemInfo.supportsImageEffects || shader == null || !shader.isSupported)
            enabled = false;
    }

    // The filter material, made from the shader when there is none; none without a shader.
    public Material GetMaterial()
    {
        if (filterMaterial == null)
            filterMaterial = ScreenFilterUtil.MakeMaterial(shader);
        return filterMaterial;
    }

    public void ReleaseMaterial()
    {
        if (filterMaterial != null)
            Object.DestroyImmediate(filterMaterial);
        filterMaterial = null;
    }

    // The material to draw this image with; when its shader went missing since start, the filter
    // switches off, the destination gets the plain image and the answer is none.
    protected Material MaterialOrPassThrough(RenderTexture source, RenderTexture destination)
    {
        Material material = shader != null ? GetMaterial() : null;
        if (material == null)
            ScreenFilterUtil.SwitchOff(this, source, destination);
        return material;
    }
}
