using TalmarEngine;

// Shafts of light from the sun's place on screen: a reduced-size mask of the sky (from the depth
// texture, or from a skybox-only render of the view) with its one-pixel border painted, blurred
// away from the sun in steps of growing radius, then tinted and composited over the image.
public class LightShaftsEffect : CameraEffectBase
{
    // Passes of the shafts shader.
    public const int ScreenPass = 0;
    public const int RadialPass = 1;
    public const int DepthMaskPass = 2;
    public const int SkyboxMaskPass = 3;
    public const int AddPass = 4;
    // The radial steps are measured in 768ths of the image.
    public const float RadiusUnit = 768.0f;

    public Transform sunTransform;
    public Shader shaftsShader;
    [System.NonSerialized] public Material shaftsMaterial;
    public Shader borderShader;
    [System.NonSerialized] public Material borderMaterial;
    public int resolutionLevel = 1;
    public int compositeMode;
    public int radialBlurIterations = 2;
    public Color sunColor = Color.white;
    public float shaftBlurRadius = 2.5f;
    public float shaftIntensity = 1.15f;
    public float skyboxWeight = 0.75f;
    public float maxRadius = 0.75f;
    public bool useDepthTexture = true;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        Camera eye = camera;
        if (!shaftsMaterial || !borderMaterial || !eye)
        {
            CopyThrough(source, destination);
            return;
        }
        if (useDepthTexture)
            AskDepthTexture(DepthFlag);
        float divider = 4.0f;
        if (resolutionLevel == 1)
            divider = 2.0f;
        else if (resolutionLevel == 2)
            divider = 1.0f;
        // Without a sun transform the sun stands in the middle of the view and shines. A sun behind
        // the camera gives no colour (below); so does one in the camera's own plane, which projects
        // to no point (the camera answers the origin, or a point at infinity): its shafts radiate
        // from the centre.
        Vector3 sun = new Vector3(0.5f, 0.5f, 0);
        bool shining = true;
        if (sunTransform)
        {
            sun = eye.WorldToViewportPoint(sunTransform.position);
            shining = sun.z > 0;
            if (float.IsNaN(sun.x) || float.IsInfinity(sun.x) || float.IsNaN(sun.y) || float.IsInfinity(sun.y))
            {
                sun = new Vector3(0.5f, 0.5f, sun.z < 0 ? sun.z : 0);
                shining = false;
            }
        }
        int lowWidth = checked((int)(source.width / divider));
        int lowHeight = checked((int)(source.height / divider));
        RenderTexture colourLow = RenderTexture.GetTemporary(lowWidth, lowHeight, 0);
        RenderTexture maskLow = RenderTexture.GetTemporary(lowWidth, lowHeight, 0);
        Vector4 sunVector = new Vector4(sun.x, sun.y, sun.z, maxRadius);
        shaftsMaterial.SetVector(EffectProps.BlurRadius, new Vector4(1, 1, 0, 0) * shaftBlurRadius);
        shaftsMaterial.SetVector(EffectProps.SunPosition, sunVector);
        shaftsMaterial.SetFloat(EffectProps.SkyboxWeight, 1.0f - skyboxWeight);
        if (useDepthTexture)
            Graphics.Blit(source, maskLow, shaftsMaterial, DepthMaskPass);
        else
        {
            RenderTexture sky = RenderTexture.GetTemporary(source.width, source.height, 0);
            RenderTexture.active = sky;
            GL.ClearWithSkybox(false, eye);
            shaftsMaterial.SetTexture(EffectProps.SkyboxTex, sky);
            Graphics.Blit(source, maskLow, shaftsMaterial, SkyboxMaskPass);
            RenderTexture.ReleaseTemporary(sky);
        }
        DrawBorderStrips(maskLow, borderMaterial);
        radialBlurIterations = ClampIterations(radialBlurIterations);
        SetRadius(shaftBlurRadius * (1.0f / RadiusUnit));
        shaftsMaterial.SetVector(EffectProps.SunPosition, sunVector);
        for (int i = 0; i < radialBlurIterations; i++)
        {
            Graphics.Blit(maskLow, colourLow, shaftsMaterial, RadialPass);
            SetRadius(shaftBlurRadius * ((i * 2.0f + 1.0f) * 6.0f) / RadiusUnit);
            Graphics.Blit(colourLow, maskLow, shaftsMaterial, RadialPass);
            SetRadius(shaftBlurRadius * ((i * 2.0f + 2.0f) * 6.0f) / RadiusUnit);
        }
        Vector4 colour = shining ? (Vector4)sunColor * shaftIntensity : Vector4.zero;
        shaftsMaterial.SetVector(EffectProps.ShaftColor, colour);
        shaftsMaterial.SetTexture(EffectProps.ColorBuffer, maskLow);
        Graphics.Blit(source, destination, shaftsMaterial, compositeMode != 0 ? AddPass : ScreenPass);
        RenderTexture.ReleaseTemporary(maskLow);
        RenderTexture.ReleaseTemporary(colourLow);
    }

    void SetRadius(float r)
    {
        shaftsMaterial.SetVector(EffectProps.BlurRadius, new Vector4(r, r, 0, 0));
    }

    // The number of radial steps kept: 1 to 4.
    public int ClampIterations(int n)
    {
        if (n <= 0)
            return 1;
        return n < 5 ? n : 4;
    }

    public override void StartEffect()
    {
        CreateEffectMaterials();
        if (useDepthTexture)
        {
            CheckDeviceSupport(true);
            AskDepthTexture(DepthFlag);
        }
        else
            CheckDeviceSupport();
    }

    public override void CreateEffectMaterials()
    {
        shaftsMaterial = CreateCheckedMaterial(shaftsShader, shaftsMaterial);
        borderMaterial = CreateCheckedMaterial(borderShader, borderMaterial);
    }
}
