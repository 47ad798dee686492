using TalmarEngine;

// The separable blur step of the blurring effects: a vertical pass from a into b, then a horizontal
// one back into a, each offset set on the blur material's offset vector.
public static class BlurSteps
{
    public const float Unit = 1.0f / 512.0f;

    public static void Step(Material blur, RenderTexture a, RenderTexture b, float vertical, float horizontal)
    {
        blur.SetVector(EffectProps.BlurOffsets, new Vector4(0, vertical, 0, 0));
        Graphics.Blit(a, b, blur);
        blur.SetVector(EffectProps.BlurOffsets, new Vector4(horizontal, 0, 0, 0));
        Graphics.Blit(b, a, blur);
    }
}
