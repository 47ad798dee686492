using System.Reflection;
using TalmarEngine;

// The base of the dialect's camera image effects. An effect keeps each of its shaders (set in the
// scene) beside a material made from it at run time; this base makes those materials with support
// checks, checks the device, switches an effect off where it cannot run (one log line each time),
// and paints the one-pixel border of a target. For every effect the engine's start message runs
// StartEffect and its enable message EnableDepthTexture. It keeps no state of its own.
public class CameraEffectBase : MonoBehaviour
{
    // Log texts. The unsupported-shader error and ReportShader share their prefix and middle part.
    public const string MissingShaderPrefix = "Camera effect: no shader is set on ";
    public const string ShaderPrefix = "Camera effect: the shader ";
    public const string ShaderMiddle = " of ";
    public const string UnsupportedShaderEnding = " does not run on this device.";
    public const string ReportShaderEnding = " is in use.";
    public const string DisablePrefix = "Camera effect: switching off ";
    public const string DisableEnding = ", which this device cannot run.";

    // The camera's depth-texture flags and the depth render-texture format.
    public const int DepthFlag = 1;
    public const int DepthNormalsFlag = 2;
    public const int DepthFormat = 1;

    public virtual void ScriptBody()
    {
    }

    // ---- Starting and enabling an effect.

    public virtual void Start()
    {
        StartEffect();
    }

    public virtual void OnEnable()
    {
        EnableDepthTexture();
    }

    // The depth-texture flag an effect that reads the scene depth asks of its camera (DepthFlag or
    // DepthNormalsFlag); 0 for an effect that reads none.
    protected virtual int DepthTextureFlag { get { return 0; } }

    // The effect's materials, then the device check, with the depth format for an effect that reads
    // depth.
    public virtual void StartEffect()
    {
        CreateEffectMaterials();
        CheckDeviceSupport(DepthTextureFlag != 0);
    }

    // Each time the effect is enabled it asks its camera for the depth texture it reads.
    public virtual void EnableDepthTexture()
    {
        if (DepthTextureFlag != 0)
            AskDepthTexture(DepthTextureFlag);
    }

    // Each effect makes its materials from its shaders, at start and at the top of every frame.
    public virtual void CreateEffectMaterials()
    {
    }

    public virtual void DrawBorderStrips(RenderTexture destination, Material material)
    {
        EffectQuadDrawer.DrawBorderStrips(destination, material);
    }

    public virtual void DisableForUnsupported()
    {
        Debug.LogError(DisablePrefix + ToString() + DisableEnding);
        enabled = false;
    }

    public virtual void ReportShader(Shader shader)
    {
        Debug.Log(ShaderPrefix + shader + ShaderMiddle + ToString() + ReportShaderEnding);
        if (!shader.isSupported)
            DisableForUnsupported();
    }

    // Image effects, render textures and (when asked) the depth format, in that order; the first
    // missing one switches the effect off.
    public virtual bool CheckDeviceSupport(bool needsDepth)
    {
        if (SystemInfo.supportsImageEffects && SystemInfo.supportsRenderTextures &&
            (!needsDepth || SystemInfo.SupportsRenderTextureFormat(DepthFormat)))
            return true;
        DisableForUnsupported();
        return false;
    }

    public virtual bool CheckDeviceSupport()
    {
        return CheckDeviceSupport(false);
    }

    // The material of the shader without the effect-disabling of CreateCheckedMaterial: a missing
    // shader is only logged, an unsupported one gives none silently.
    public virtual Material CreateMaterial(Shader shader, Material material)
    {
        if (material && material.shader == shader)
            return material;
        DestroyReplaced(material);
        if (!shader)
        {
            Debug.Log(MissingShaderPrefix + ToString());
            return null;
        }
        return shader.isSupported ? NewEffectMaterial(shader) : null;
    }

    // The material of the shader: the given one while it still uses that shader, else a new one (the
    // replaced material is destroyed). A missing or unsupported shader switches the effect off.
    public virtual Material CreateCheckedMaterial(Shader shader, Material material)
    {
        if (material && material.shader == shader)
            return material;
        DestroyReplaced(material);
        if (!shader)
        {
            Debug.Log(MissingShaderPrefix + ToString());
            enabled = false;
            return null;
        }
        if (shader.isSupported)
            return NewEffectMaterial(shader);
        DisableForUnsupported();
        Debug.LogError(ShaderPrefix + shader + ShaderMiddle + ToString() + UnsupportedShaderEnding);
        return null;
    }

    static Material NewEffectMaterial(Shader shader)
    {
        Material made = new Material(shader);
        made.hideFlags = HideFlags.DontSave;
        return made ? made : null;
    }

    static void DestroyReplaced(Material material)
    {
        if (material)
            Object.DestroyImmediate(material);
    }

    // The materials and ramps an effect made at run time (its fields that are never serialized) go
    // with it: nothing else holds them.
    public virtual void OnDestroy()
    {
        const BindingFlags instance = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;
        for (System.Type type = GetType(); type != typeof(CameraEffectBase); type = type.BaseType)
            foreach (FieldInfo field in type.GetFields(instance | BindingFlags.DeclaredOnly))
            {
                if (!field.IsNotSerialized || !typeof(Object).IsAssignableFrom(field.FieldType))
                    continue;
                Object made = field.GetValue(this) as Object;
                if (made)
                    Object.DestroyImmediate(made);
                field.SetValue(this, null);
            }
    }

    // The frame's fallback where an effect has no usable material: the image passes unchanged.
    protected static void CopyThrough(RenderTexture source, RenderTexture destination)
    {
        Graphics.Blit(source, destination);
    }

    // ORs a depth-texture flag into the camera's mode (none without a camera).
    protected void AskDepthTexture(int flag)
    {
        Camera eye = camera;
        if (eye)
            eye.depthTextureMode = eye.depthTextureMode | flag;
    }
}
