using TalmarEngine;

// Stretches the picture's contrast by a slowly adapting measure of its luminance, as an eye
// adapts to light: the picture's luminance is halved down to one pixel, a stored 1 x 1 value
// follows it at a frame-rate-independent speed, and the apply stage stretches by that value.
public class AdaptiveContrastFilter : MonoBehaviour
{
    [System.NonSerialized] public RenderTexture[] adaptTextures = new RenderTexture[2];
    public Shader luminanceShader;
    [System.NonSerialized] public Material luminanceMaterial;
    public Shader reduceShader;
    [System.NonSerialized] public Material reduceMaterial;
    public Shader adaptShader;
    [System.NonSerialized] public Material adaptMaterial;
    public Shader applyShader;
    [System.NonSerialized] public Material applyMaterial;
    public float adaptSpeed = 0.02f;
    public float minLimit = 0.2f;
    public float maxLimit = 0.6f;
    [System.NonSerialized] public int currentIndex;

    public void Start() { CheckSupport(); }

    public void OnEnable() { CreateAdaptTextures(); }

    public void OnDisable() { ReleaseResources(); }

    public void CheckSupport()
    {
        if (!SystemInfo.supportsImageEffects || !Supported(adaptShader) || !Supported(applyShader) ||
            !Supported(luminanceShader) || !Supported(reduceShader))
            enabled = false;
    }

    static bool Supported(Shader shader) { return shader != null && shader.isSupported; }

    public void CreateAdaptTextures()
    {
        if (adaptTextures == null || adaptTextures.Length != 2)
            adaptTextures = new RenderTexture[2];
        for (int i = 0; i < 2; i++)
        {
            if (adaptTextures[i] != null)
                continue;
            adaptTextures[i] = new RenderTexture(1, 1, 32);
            ScreenFilterUtil.MarkHidden(adaptTextures[i]);
        }
    }

    public void ReleaseResources()
    {
        if (adaptTextures != null)
            for (int i = 0; i < adaptTextures.Length; i++)
            {
                if (adaptTextures[i] != null)
                    Object.DestroyImmediate(adaptTextures[i]);
                adaptTextures[i] = null;
            }
        Material[] materials = { luminanceMaterial, reduceMaterial, adaptMaterial, applyMaterial };
        foreach (Material material in materials)
            if (material != null)
                Object.DestroyImmediate(material);
        luminanceMaterial = reduceMaterial = adaptMaterial = applyMaterial = null;
    }

    // The share of the way from the adapted value to the measured one that one frame moves: the
    // same speed whatever the frame rate, and at least 1 % a frame.
    float AdaptationBlend()
    {
        float speed = ScreenFilterUtil.Clamp(adaptSpeed, 0f, 1f);
        float blend = 1f - Mathf.Pow(1f - speed, 30f * Time.deltaTime);
        return ScreenFilterUtil.Clamp(blend, 0.01f, 1f);
    }

    public RenderTexture CalculateAdaptation(Texture current)
    {
        int previous = currentIndex;
        currentIndex = (currentIndex + 1) % 2;
        Material material = Make(ref adaptMaterial, adaptShader);
        material.SetTexture(ScreenFilterProperties.PreviousAdaptation, adaptTextures[previous]);
        material.SetVector(ScreenFilterProperties.AdaptParameters, new Vector4(AdaptationBlend(), minLimit, maxLimit, 0f));
        Graphics.Blit(current, adaptTextures[currentIndex], material);
        return adaptTextures[currentIndex];
    }

    static Material Make(ref Material material, Shader shader)
    {
        if (material == null)
            material = ScreenFilterUtil.MakeMaterial(shader);
        return material;
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material luminance = Make(ref luminanceMaterial, luminanceShader);
        Material reduce = Make(ref reduceMaterial, reduceShader);
        Material apply = Make(ref applyMaterial, applyShader);
        if (source == null || luminance == null || reduce == null || apply == null || Make(ref adaptMaterial, adaptShader) == null)
        {
            ScreenFilterUtil.SwitchOff(this, source, destination);
            return;
        }
        CreateAdaptTextures();

        RenderTexture t = RenderTexture.GetTemporary(source.width, source.height);
        Graphics.Blit(source, t, luminance);
        while (t.width > 1 || t.height > 1)
        {
            RenderTexture n = RenderTexture.GetTemporary(Mathf.Max(1, t.width / 2), Mathf.Max(1, t.height / 2));
            Graphics.Blit(t, n, reduce);
            RenderTexture.ReleaseTemporary(t);
            t = n;
        }
        CalculateAdaptation(t);

        apply.SetTexture(ScreenFilterProperties.AdaptedTexture, adaptTextures[currentIndex]);
        Graphics.Blit(source, destination, apply);
        RenderTexture.ReleaseTemporary(t);
    }
}
