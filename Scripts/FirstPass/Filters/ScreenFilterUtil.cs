using TalmarEngine;

// Blits shared by the screen filters, the warp pass, and the small steps every filter takes: a
// hidden material made from a shader, the plain copy of a filter that has to switch itself off,
// and clamps of scene values that hold for NaN too.
public static class ScreenFilterUtil
{
    const float DegreesToRadians = 0.0174532924f;

    // The depth render-texture format the filters and the camera effects ask the device for.
    public const int DepthFormat = 1;
    // The most blur passes a filter runs (the glow's and the blur's iterations are clamped to it).
    public const int MaxBlurPasses = 30;

    // Warps the source about a centre: on an image stored upside down the centre is mirrored and
    // the turn goes the other way, so the picture turns the way it would upright.
    public static void RenderDistortion(Material material, RenderTexture source, RenderTexture destination, float angle, Vector2 center, Vector2 radius)
    {
        if (source != null && source.texelSize.y < 0f)
        {
            center.y = 1f - center.y;
            angle = -angle;
        }
        Matrix4x4 rotation = Matrix4x4.TRS(Vector3.zero, Quaternion.Euler(0f, 0f, angle), Vector3.one);
        material.SetMatrix(ScreenFilterProperties.WarpRotation, rotation);
        material.SetVector(ScreenFilterProperties.WarpCenterRadius, new Vector4(center.x, center.y, radius.x, radius.y));
        material.SetFloat(ScreenFilterProperties.WarpAngle, angle * DegreesToRadians);
        Graphics.Blit(source, destination, material);
    }

    public static void Blit(RenderTexture source, RenderTexture destination)
    {
        Graphics.Blit(source, destination);
    }

    public static void BlitWithMaterial(Material material, RenderTexture source, RenderTexture destination)
    {
        Graphics.Blit(source, destination, material);
    }

    // A material of the shader, hidden and never saved; none without a shader.
    public static Material MakeMaterial(Shader shader)
    {
        if (shader == null)
            return null;
        Material material = new Material(shader);
        material.hideFlags = HideFlags.HideAndDontSave;
        return material;
    }

    public static void MarkHidden(Object target)
    {
        if (target != null)
            target.hideFlags = HideFlags.HideAndDontSave;
    }

    // A filter that cannot draw this image switches off and still fills the destination with the
    // plain image, so the frame is never left unfilled.
    public static void SwitchOff(Behaviour filter, RenderTexture source, RenderTexture destination)
    {
        filter.enabled = false;
        Graphics.Blit(source, destination);
    }

    // Clamps that treat NaN as the lower bound (scene values are outside data).
    public static float Clamp(float value, float min, float max)
    {
        if (float.IsNaN(value) || value < min)
            return min;
        return value > max ? max : value;
    }

    public static int Clamp(int value, int min, int max)
    {
        return value < min ? min : (value > max ? max : value);
    }
}
