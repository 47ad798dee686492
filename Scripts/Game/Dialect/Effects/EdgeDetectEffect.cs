using TalmarEngine;

// Draws edges found in the camera's depth-and-normals texture: pass 0 for mode 0, pass 1 otherwise.
public class EdgeDetectEffect : CameraEffectBase
{
    public Shader edgeShader;
    [System.NonSerialized] public Material edgeMaterial;
    public int mode;
    public float depthSensitivity = 1.0f;
    public float normalSensitivity = 1.0f;
    public float edgeParameter;
    public Color edgeColor = new Color(1, 1, 1, 1);

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        if (!edgeMaterial)
        {
            CopyThrough(source, destination);
            return;
        }
        source.filterMode = 0;
        edgeMaterial.SetVector(EffectProps.Sensitivity,
                               new Vector4(depthSensitivity, normalSensitivity, 1.0f, normalSensitivity));
        edgeMaterial.SetFloat(EffectProps.EdgeParameter, edgeParameter);
        edgeMaterial.SetVector(EffectProps.EdgeColor, new Vector4(edgeColor.r, edgeColor.g, edgeColor.b, edgeColor.a));
        Graphics.Blit(source, destination, edgeMaterial, mode == 0 ? 0 : 1);
    }

    // The base's enable and start ask for the depth texture and the depth format.
    protected override int DepthTextureFlag { get { return DepthNormalsFlag; } }

    public override void CreateEffectMaterials()
    {
        edgeMaterial = CreateCheckedMaterial(edgeShader, edgeMaterial);
    }
}
