using TalmarEngine;

// Fog from the scene depth: the fog shader rebuilds each pixel's world position from the camera's
// position and the pixel's view ray, interpolated from the four corners of the view frustum, so the
// effect draws its own full-screen quad whose corners carry the index of their frustum corner in z.
public class DistanceFogEffect : CameraEffectBase
{
    public Shader fogShader;
    [System.NonSerialized] public Material fogMaterial;
    public int fogMode;
    public float cameraNear = 0.5f;
    public float cameraFar = 50.0f;
    public float cameraFieldOfView = 60.0f;
    public float cameraAspect = 1.333333f;
    public float startDistance = 200.0f;
    public float globalDensity = 1.0f;
    public float heightScale = 100.0f;
    public float height;
    public Color fogColor = new Color(0.5f, 0.5f, 0.5f, 1);

    public override void ScriptBody()
    {
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        CreateEffectMaterials();
        Camera eye = camera;
        if (!fogMaterial || !eye)
        {
            CopyThrough(source, destination);
            return;
        }
        cameraNear = eye.nearClipPlane;
        cameraFar = eye.farClipPlane;
        cameraFieldOfView = eye.fieldOfView;
        cameraAspect = eye.aspect;
        Transform place = transform;
        float scale;
        Matrix4x4 corners = FrustumCorners(place.right, place.up, place.forward, cameraNear, cameraFar, cameraFieldOfView,
                                           cameraAspect, out scale);
        Vector3 position = place.position;
        fogMaterial.SetMatrix(EffectProps.FrustumCorners, corners);
        fogMaterial.SetVector(EffectProps.CameraPosition, new Vector4(position.x, position.y, position.z, 0));
        fogMaterial.SetVector(EffectProps.FogStart, new Vector4(1.0f / startDistance, scale - startDistance, 0, 0));
        fogMaterial.SetVector(EffectProps.FogHeight, new Vector4(height, 1.0f / heightScale, 0, 0));
        fogMaterial.SetFloat(EffectProps.FogDensity, globalDensity * 0.01f);
        fogMaterial.SetColor(EffectProps.FogColor, fogColor);
        DrawFrustumQuad(source, destination, fogMaterial, fogMode);
    }

    // Rows 0..3: the rays to the top-left, top-right, bottom-right and bottom-left corners of the far
    // plane (w 0); scale is their length.
    public static Matrix4x4 FrustumCorners(Vector3 right, Vector3 up, Vector3 forward, float near, float far,
                                           float fieldOfView, float aspect, out float scale)
    {
        float half = fieldOfView * 0.5f;
        float t = Mathf.Tan(half * 0.017453292f);
        Vector3 toRight = right * near * t * aspect;
        Vector3 toTop = up * near * t;
        Vector3 topLeft = forward * near - toRight + toTop;
        scale = topLeft.magnitude * far / near;
        Matrix4x4 corners = Matrix4x4.identity;
        corners.SetRow(0, Ray(topLeft, scale));
        corners.SetRow(1, Ray(forward * near + toRight + toTop, scale));
        corners.SetRow(2, Ray(forward * near + toRight - toTop, scale));
        corners.SetRow(3, Ray(forward * near - toRight - toTop, scale));
        return corners;
    }

    static Vector4 Ray(Vector3 toCorner, float scale)
    {
        toCorner.Normalize();
        toCorner *= scale;
        return new Vector4(toCorner.x, toCorner.y, toCorner.z, 0);
    }

    // The source through one pass of the material over the whole target, each corner's z the row of
    // its frustum corner (0 top left, 1 top right, 2 bottom right, 3 bottom left).
    public static void DrawFrustumQuad(Texture source, RenderTexture destination, Material material, int pass)
    {
        RenderTexture.active = destination;
        material.SetTexture(EffectProps.MainTex, source);
        GL.PushMatrix();
        GL.LoadOrtho();
        material.SetPass(pass);
        GL.Begin(EffectQuadDrawer.QuadsMode);
        GL.MultiTexCoord2(0, 0, 0);
        GL.Vertex3(0, 0, 3);
        GL.MultiTexCoord2(0, 1, 0);
        GL.Vertex3(1, 0, 2);
        GL.MultiTexCoord2(0, 1, 1);
        GL.Vertex3(1, 1, 1);
        GL.MultiTexCoord2(0, 0, 1);
        GL.Vertex3(0, 1, 0);
        GL.End();
        GL.PopMatrix();
    }

    // The base's enable and start ask for the depth texture and the depth format.
    protected override int DepthTextureFlag { get { return DepthFlag; } }

    public override void CreateEffectMaterials()
    {
        fogMaterial = CreateCheckedMaterial(fogShader, fogMaterial);
    }
}
