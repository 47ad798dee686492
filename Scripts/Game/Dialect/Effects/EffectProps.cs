// The shader property names of the camera effects. A name shared by several effects (the main
// texture, the blur offsets, the intensity, the bright threshold, the composite's source texture)
// is one constant here, and the shaders of GameData/Shaders/Effects declare the same names.
public static class EffectProps
{
    public const string MainTex = "_MainTex";
    // Blur step of the separable blurs (a vector).
    public const string BlurOffsets = "_BlurOffsets";
    // The intensity float of add and composite passes; also the offset vector of the offset blur.
    public const string Intensity = "_Intensity";
    // The bright threshold (a vector in the bright pass, a float in the blend effects).
    public const string Threshold = "_Threshold";
    // The full-resolution image a composite pass mixes with.
    public const string ColorBuffer = "_ColorBuffer";
    public const string Weight = "_Weight";
    // The blurred copy a composite mixes in.
    public const string BlurredTex = "_BlurredTex";
    // The crease effect's depth and blurred depth.
    public const string DepthTex = "_DepthTex";
    public const string BlurredDepthTex = "_BlurredDepthTex";

    // Anti-aliasing mode 3.
    public const string SampleOffset = "_SampleOffset";
    public const string SampleRadius = "_SampleRadius";

    // Edge detection.
    public const string Sensitivity = "_Sensitivity";
    public const string EdgeParameter = "_EdgeParameter";
    public const string EdgeColor = "_EdgeColor";

    // Bloom and flares.
    public const string FlareColorA = "_FlareColorA";
    public const string FlareColorB = "_FlareColorB";
    public const string FlareColorC = "_FlareColorC";
    public const string FlareColorD = "_FlareColorD";
    public const string Tint = "_Tint";
    public const string Stretch = "_Stretch";
    public const string Vignette = "_Vignette";

    // Focus blur: the focus vector (near, focal point, far, scaled focus), the layer and the
    // blurred background.
    public const string Focus = "_Focus";
    public const string LayerTex = "_LayerTex";
    public const string BackgroundTex = "_BackgroundTex";

    // Distance fog.
    public const string FrustumCorners = "_FrustumCorners";
    public const string CameraPosition = "_CameraPosition";
    public const string FogStart = "_FogStart";
    public const string FogHeight = "_FogHeight";
    public const string FogDensity = "_FogDensity";
    public const string FogColor = "_FogColor";

    // Light shafts: the radial blur's radius vector, the sun (viewport x, y, z, greatest radius),
    // the skybox's weight and image, and the shafts' colour; the mask goes in ColorBuffer.
    public const string BlurRadius = "_BlurRadius";
    public const string SunPosition = "_SunPosition";
    public const string SkyboxWeight = "_SkyboxWeight";
    public const string SkyboxTex = "_SkyboxTex";
    public const string ShaftColor = "_ShaftColor";

    // Depth of field: the blur's source, its low and medium blur levels, the defocus images, the
    // foreground's extrusion, the focal curve, the texel size, the bokeh threshold, and on the
    // bokeh material the source information and the sprite size.
    public const string SourceTex = "_SourceTex";
    public const string LowTex = "_LowTex";
    public const string MediumTex = "_MediumTex";
    public const string DefocusTex = "_DefocusTex";
    public const string ForegroundDefocusTex = "_ForegroundDefocusTex";
    public const string Extrude = "_Extrude";
    public const string CurveParams = "_CurveParams";
    public const string TexelSize = "_TexelSize";
    public const string BokehThreshold = "_BokehThreshold";
    public const string SourceInfo = "_SourceInfo";
    public const string BokehSize = "_BokehSize";

    // Colour grading.
    public const string RgbRamp = "_RgbRamp";
    public const string DepthRamp = "_DepthRamp";
    public const string DepthRgbRamp = "_DepthRgbRamp";
    public const string FromColor = "_FromColor";
    public const string ToColor = "_ToColor";
}
