using TalmarEngine;

// Remaps the red, green and blue of the camera image through curves set in the scene, baked into
// 256-texel ramp textures; optionally by depth too (a second set of channel curves and a depth
// curve over the scene depth texture), and optionally with a selective from-colour to to-colour
// pass. The ramps are baked again only when asked (texturesDirty, RequestRebuild).
public class CurveColorGradingEffect : CameraEffectBase
{
    public const int RampWidth = 256;
    public const int Argb32 = 5;
    public const int ClampWrap = 1;
    public const string MissingCurveNotice = "Camera effect: a colour-grading curve is missing on ";

    public AnimationCurve redCurve;
    public AnimationCurve greenCurve;
    public AnimationCurve blueCurve;
    public AnimationCurve depthCurve;
    public AnimationCurve depthRedCurve;
    public AnimationCurve depthGreenCurve;
    public AnimationCurve depthBlueCurve;
    [System.NonSerialized] public Material gradingMaterial;
    [System.NonSerialized] public Material depthGradingMaterial;
    [System.NonSerialized] public Material selectiveMaterial;
    [System.NonSerialized] public Texture2D rgbRampTexture;
    [System.NonSerialized] public Texture2D depthRgbRampTexture;
    [System.NonSerialized] public Texture2D depthRampTexture;
    public Shader depthGradingShader;
    public Shader gradingShader;
    public Shader selectiveShader;
    public bool useDepth;
    public bool useSelective;
    public Color selectiveFromColor = Color.white;
    public Color selectiveToColor = Color.white;
    [System.NonSerialized] public bool texturesDirty = true;

    // How many times the ramps were baked (uploaded); a frame where nothing changed bakes nothing.
    [System.NonSerialized] public int bakeCount;
    bool missingCurveLogged;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        if (texturesDirty)
        {
            RebuildRamps();
            texturesDirty = false;
        }
        if (useDepth)
            AskDepthTexture(DepthFlag);
        Material grading = useDepth ? depthGradingMaterial : gradingMaterial;
        if (!grading || (useSelective && !selectiveMaterial))
        {
            CopyThrough(source, destination);
            return;
        }
        RenderTexture target = useSelective ? RenderTexture.GetTemporary(source.width, source.height, 0) : destination;
        grading.SetTexture(EffectProps.RgbRamp, rgbRampTexture);
        if (useDepth)
        {
            grading.SetTexture(EffectProps.DepthRamp, depthRampTexture);
            grading.SetTexture(EffectProps.DepthRgbRamp, depthRgbRampTexture);
        }
        Graphics.Blit(source, target, grading);
        if (useSelective)
        {
            selectiveMaterial.SetColor(EffectProps.FromColor, selectiveFromColor);
            selectiveMaterial.SetColor(EffectProps.ToColor, selectiveToColor);
            Graphics.Blit(target, destination, selectiveMaterial);
            RenderTexture.ReleaseTemporary(target);
        }
    }

    public virtual void RequestRebuild()
    {
        RebuildRamps();
    }

    // Bakes the seven curves into the three ramps, each value clamped to 0..1. Without one of the
    // channel curves (or, while depth is used, one of the depth curves) the ramps keep what they
    // held, and that is logged once.
    public virtual void RebuildRamps()
    {
        bool depthCurvesThere = depthCurve != null && depthRedCurve != null && depthGreenCurve != null &&
                                depthBlueCurve != null;
        if (redCurve == null || greenCurve == null || blueCurve == null || (useDepth && !depthCurvesThere))
        {
            if (!missingCurveLogged)
                Debug.Log(MissingCurveNotice + ToString());
            missingCurveLogged = true;
            return;
        }
        missingCurveLogged = false;
        if (!rgbRampTexture || !depthRgbRampTexture || !depthRampTexture)
            return;
        float step = 1.0f / 255.0f;
        for (float f = 0; f <= 1.0f; f += step)
        {
            int x = checked((int)Mathf.Floor(f * 255));
            WriteGrey(rgbRampTexture, x, 0, redCurve.Evaluate(f));
            WriteGrey(rgbRampTexture, x, 1, greenCurve.Evaluate(f));
            WriteGrey(rgbRampTexture, x, 2, blueCurve.Evaluate(f));
            if (!depthCurvesThere)
                continue;
            WriteGrey(depthRampTexture, x, 0, depthCurve.Evaluate(f));
            WriteGrey(depthRgbRampTexture, x, 0, depthRedCurve.Evaluate(f));
            WriteGrey(depthRgbRampTexture, x, 1, depthGreenCurve.Evaluate(f));
            WriteGrey(depthRgbRampTexture, x, 2, depthBlueCurve.Evaluate(f));
        }
        rgbRampTexture.Apply();
        depthRgbRampTexture.Apply();
        depthRampTexture.Apply();
        bakeCount++;
    }

    static void WriteGrey(Texture2D ramp, int x, int row, float value)
    {
        float v = Mathf.Clamp(value, 0, 1);
        ramp.SetPixel(x, row, new Color(v, v, v));
    }

    public override void EnableDepthTexture()
    {
        if (useDepth)
            AskDepthTexture(DepthFlag);
    }

    public override void CreateEffectMaterials()
    {
        gradingMaterial = CreateCheckedMaterial(gradingShader, gradingMaterial);
        depthGradingMaterial = CreateCheckedMaterial(depthGradingShader, depthGradingMaterial);
        selectiveMaterial = CreateCheckedMaterial(selectiveShader, selectiveMaterial);
        if (!rgbRampTexture)
            rgbRampTexture = new Texture2D(RampWidth, 4, Argb32, false);
        if (!depthRgbRampTexture)
            depthRgbRampTexture = new Texture2D(RampWidth, 4, Argb32, false);
        if (!depthRampTexture)
            depthRampTexture = new Texture2D(RampWidth, 1, Argb32, false);
        PrepareRamp(rgbRampTexture);
        PrepareRamp(depthRgbRampTexture);
        PrepareRamp(depthRampTexture);
    }

    static void PrepareRamp(Texture2D ramp)
    {
        ramp.hideFlags = HideFlags.DontSave;
        ramp.wrapMode = ClampWrap;
    }

    public override void StartEffect()
    {
        CheckDeviceSupport(true);
        texturesDirty = true;
    }
}
