// The shader property names the screen filters set and their shaders read (GameData/ScreenFilters),
// and the one line a filter logs when a shader it needs is missing. Each name is shared by every
// filter and shader of its role.
public static class ScreenFilterProperties
{
    // The image a blit draws (the engine hands the blit's source to it).
    public const string MainTexture = "_MainTex";
    // The main colour of a material (Material.color).
    public const string Color = "_Color";

    // The parameter filters: their texture, their amount and the texture's blend amount.
    public const string FilterTexture = "_FilterTex";
    public const string Amount = "_Amount";
    public const string BlendAmount = "_BlendAmount";

    // The warp: its rotation, its centre and radii (x, y centre; z, w radius), its angle in radians.
    public const string WarpRotation = "_WarpRotation";
    public const string WarpCenterRadius = "_WarpCenterRadius";
    public const string WarpAngle = "_WarpAngle";

    // Adaptive contrast: the adapted value the apply stage reads, the previous value the adapt stage
    // blends from, and the adapt stage's (blend, lower limit, upper limit, 0).
    public const string AdaptedTexture = "_AdaptedTex";
    public const string PreviousAdaptation = "_PreviousTex";
    public const string AdaptParameters = "_AdaptParams";

    // Accumulation: the accumulated image, the weight of the new image and the least change a pixel
    // makes towards it (one step of the accumulation's coarsest channel).
    public const string AccumulationTexture = "_AccumTex";
    public const string AccumulationWeight = "_AccumWeight";
    public const string AccumulationStep = "_AccumStep";

    // Grain: the two patterns, their (offset x, offset y, scale x, scale y) and the strengths
    // (grain, scratch, 0, 0).
    public const string GrainTexture = "_GrainTex";
    public const string ScratchTexture = "_ScratchTex";
    public const string GrainOffsetScale = "_GrainOffsetScale";
    public const string ScratchOffsetScale = "_ScratchOffsetScale";
    public const string GrainStrength = "_GrainStrength";

    // Ambient occlusion: the random-rotation texture, the view's far corner (x, y, far plane, 0),
    // the noise tiling, (radius, minimum depth, 1 / falloff, strength), the blur step in texture
    // coordinates and the occlusion image the blur and composite passes read.
    public const string RandomTexture = "_RandomTex";
    public const string FarCorner = "_FarCorner";
    public const string NoiseScale = "_NoiseScale";
    public const string OcclusionParameters = "_OcclusionParams";
    public const string BlurOffset = "_BlurOffset";
    public const string OcclusionTexture = "_OcclusionTex";

    // Logged once by a filter that switches itself off because a shader it needs is not assigned.
    public const string MissingShaderMessage = "Screen filter switched off: a shader it needs is missing";
}
