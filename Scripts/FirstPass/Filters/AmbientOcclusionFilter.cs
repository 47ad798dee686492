using TalmarEngine;

// Darkens creases and contact areas from the camera's depth and normals: occlusion at a reduced
// resolution (passes 0 to 2, by sample count), an optional separable blur (pass 3) and a composite
// that multiplies it into the picture (pass 4).
public class AmbientOcclusionFilter : MonoBehaviour
{
    public enum SampleCount { Low = 0, Medium = 1, High = 2 }

    const int PassCount = 5;
    const int BlurPass = 3;
    const int CompositePass = 4;
    const int DepthNormalsMode = 2;

    public Shader occlusionShader;
    [System.NonSerialized] public Material occlusionMaterial;
    public Texture randomTexture;
    public float sampleRadius = 0.4f;
    public SampleCount samples = SampleCount.Medium;
    public float strength = 1.5f;
    public int blurSize = 2;
    public int downscale = 2;
    public float falloff = 1f;
    public float minDepth = 0.01f;
    [System.NonSerialized] public bool supported;

    public static Material CreateMaterial(Shader source)
    {
        return ScreenFilterUtil.MakeMaterial(source);
    }

    public static void DestroyMaterial(Material material)
    {
        if (material != null)
            Object.DestroyImmediate(material);
    }

    public void Start() { CheckSupport(); }

    public void OnEnable() { RequestDepthNormals(); }

    public void OnDisable() { ReleaseMaterial(); }

    public void ReleaseMaterial()
    {
        DestroyMaterial(occlusionMaterial);
        occlusionMaterial = null;
    }

    public void CheckSupport()
    {
        supported = false;
        if (SystemInfo.supportsImageEffects && SystemInfo.SupportsRenderTextureFormat(ScreenFilterUtil.DepthFormat))
        {
            CreateMaterials();
            supported = occlusionMaterial != null && occlusionMaterial.passCount == PassCount;
        }
        if (!supported)
            enabled = false;
    }

    public void RequestDepthNormals()
    {
        Camera view = camera;
        if (view != null)
            view.depthTextureMode |= DepthNormalsMode;
    }

    public void CreateMaterials()
    {
        if (occlusionMaterial == null && occlusionShader != null && occlusionShader.isSupported)
        {
            occlusionMaterial = CreateMaterial(occlusionShader);
            occlusionMaterial.SetTexture(ScreenFilterProperties.RandomTexture, randomTexture);
        }
    }

    void ClampSettings()
    {
        downscale = ScreenFilterUtil.Clamp(downscale, 1, 6);
        sampleRadius = ScreenFilterUtil.Clamp(sampleRadius, 0.05f, 1f);
        minDepth = ScreenFilterUtil.Clamp(minDepth, 0.00001f, 0.5f);
        strength = ScreenFilterUtil.Clamp(strength, 0.5f, 4f);
        falloff = ScreenFilterUtil.Clamp(falloff, 0.2f, 2f);
        blurSize = ScreenFilterUtil.Clamp(blurSize, 0, 4);
        samples = (SampleCount)ScreenFilterUtil.Clamp((int)samples, (int)SampleCount.Low, (int)SampleCount.High);
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (!supported || occlusionShader == null || !occlusionShader.isSupported || source == null)
        {
            ScreenFilterUtil.SwitchOff(this, source, destination);
            return;
        }
        CreateMaterials();
        Camera view = camera;
        if (occlusionMaterial == null || view == null)
        {
            ScreenFilterUtil.SwitchOff(this, source, destination);
            return;
        }
        ClampSettings();
        Material material = occlusionMaterial;

        RenderTexture ao = RenderTexture.GetTemporary(Mathf.Max(1, source.width / downscale), Mathf.Max(1, source.height / downscale), 0);

        float far = view.farClipPlane;
        float y = Mathf.Tan(view.fieldOfView * 0.0174533f * 0.5f) * far;
        float x = y * view.aspect;
        material.SetVector(ScreenFilterProperties.FarCorner, new Vector4(x, y, far, 0f));

        float nw = 1f, nh = 1f;
        if (randomTexture != null)
        {
            nw = randomTexture.width;
            nh = randomTexture.height;
        }
        material.SetVector(ScreenFilterProperties.NoiseScale, new Vector4(ao.width / nw, ao.height / nh, 0f, 0f));
        material.SetVector(ScreenFilterProperties.OcclusionParameters, new Vector4(sampleRadius, minDepth, 1f / falloff, strength));

        Graphics.Blit(blurSize > 0 ? null : source, ao, material, (int)samples);

        if (blurSize > 0)
        {
            RenderTexture bx = RenderTexture.GetTemporary(source.width, source.height, 0);
            material.SetVector(ScreenFilterProperties.BlurOffset, new Vector4((float)blurSize / source.width, 0f, 0f, 0f));
            material.SetTexture(ScreenFilterProperties.OcclusionTexture, ao);
            Graphics.Blit(null, bx, material, BlurPass);
            RenderTexture.ReleaseTemporary(ao);

            RenderTexture by = RenderTexture.GetTemporary(source.width, source.height, 0);
            material.SetVector(ScreenFilterProperties.BlurOffset, new Vector4(0f, (float)blurSize / source.height, 0f, 0f));
            material.SetTexture(ScreenFilterProperties.OcclusionTexture, bx);
            Graphics.Blit(source, by, material, BlurPass);
            RenderTexture.ReleaseTemporary(bx);
            ao = by;
        }

        material.SetTexture(ScreenFilterProperties.OcclusionTexture, ao);
        Graphics.Blit(source, destination, material, CompositePass);
        RenderTexture.ReleaseTemporary(ao);
    }
}
