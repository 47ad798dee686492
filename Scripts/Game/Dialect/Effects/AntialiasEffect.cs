using TalmarEngine;

// Smooths the edges of the camera image with one of six shaders chosen by mode (values above 5
// copy the image unchanged, negative ones act as 0).
public class AntialiasEffect : CameraEffectBase
{
    public Shader shader1;
    [System.NonSerialized] public Material material1;
    public Shader shader2;
    [System.NonSerialized] public Material material2;
    public Shader shader3;
    [System.NonSerialized] public Material material3;
    public Shader shader4;
    [System.NonSerialized] public Material material4;
    public Shader shader5;
    [System.NonSerialized] public Material material5;
    public Shader shader6;
    [System.NonSerialized] public Material material6;
    public int mode;
    public bool useAlternatePass;
    public float sampleOffset = 0.2f;
    public float sampleRadius = 18.0f;
    public bool useAlternateSecondPass;

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        int chosen = mode < 0 ? 0 : mode;
        if (chosen > 5)
        {
            Graphics.Blit(source, destination);
            return;
        }
        Material material = MaterialOfMode(chosen);
        if (!material)
        {
            CopyThrough(source, destination);
            return;
        }
        switch (chosen)
        {
            case 1:
                source.anisoLevel = 4;
                Graphics.Blit(source, destination, material);
                source.anisoLevel = 0;
                break;
            case 3:
                source.anisoLevel = 0;
                material.SetFloat(EffectProps.SampleOffset, sampleOffset);
                material.SetFloat(EffectProps.SampleRadius, sampleRadius);
                Graphics.Blit(source, destination, material, useAlternatePass ? 1 : 0);
                break;
            case 5:
                source.anisoLevel = 0;
                RenderTexture edges = RenderTexture.GetTemporary(source.width, source.height, 0);
                Graphics.Blit(source, edges, material, 0);
                Graphics.Blit(edges, destination, material, useAlternateSecondPass ? 2 : 1);
                RenderTexture.ReleaseTemporary(edges);
                break;
            default:
                Graphics.Blit(source, destination, material);
                break;
        }
    }

    // The material each mode draws with: 0 → 6, 1 → 4, 2 → 5, 3 → 3, 4 → 1, 5 → 2.
    public Material MaterialOfMode(int chosen)
    {
        switch (chosen)
        {
            case 0: return material6;
            case 1: return material4;
            case 2: return material5;
            case 3: return material3;
            case 4: return material1;
            case 5: return material2;
            default: return null;
        }
    }

    public override void CreateEffectMaterials()
    {
        material4 = CreateCheckedMaterial(shader4, material4);
        material5 = CreateCheckedMaterial(shader5, material5);
        material6 = CreateCheckedMaterial(shader6, material6);
        material3 = CreateCheckedMaterial(shader3, material3);
        material1 = CreateCheckedMaterial(shader1, material1);
        material2 = CreateCheckedMaterial(shader2, material2);
    }
}
