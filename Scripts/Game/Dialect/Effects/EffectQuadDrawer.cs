using TalmarEngine;

// Immediate-mode quads for effects that draw their own screen geometry instead of blitting: a quad
// filling the camera's view at a distance, the one-pixel border strips of a target and a quad over
// a sub-rectangle. Each draws with every pass of the material, samples the source with v flipped
// and leaves the GL matrix stack as it found it.
public class EffectQuadDrawer : MonoBehaviour
{
    public const int QuadsMode = 7;
    public const string Notice = "Effect quad drawer: drawing is done by its static operations.";

    public static readonly TalmarScript.Lang.Array scratch = new TalmarScript.Lang.Array();

    public virtual void ScriptBody()
    {
    }

    public virtual void LogNotice()
    {
        Debug.Log(Notice);
    }

    public virtual void Unused()
    {
    }

    // A quad in the camera's view plane at distance in front of it, filling the view exactly.
    public static void DrawCameraPlane(float distance, Texture source, RenderTexture destination, Material material,
                                       Camera camera)
    {
        RenderTexture.active = destination;
        material.SetTexture(EffectProps.MainTex, source);
        GL.PushMatrix();
        GL.LoadIdentity();
        GL.LoadProjectionMatrix(camera.projectionMatrix);
        Vector4 extent = CameraPlaneExtent(camera.fieldOfView, camera.aspect, distance);
        DrawQuads(material, extent.x, extent.y, extent.z, extent.w, -distance);
        GL.PopMatrix();
    }

    // (x1, x2, y1, y2) of the view plane at distance for a vertical field of view in degrees.
    public static Vector4 CameraPlaneExtent(float fieldOfView, float aspect, float distance)
    {
        float half = fieldOfView * 0.5f * 0.017453292f;
        float cot = Mathf.Cos(half) / Mathf.Sin(half);
        float scale = distance * 1.0f;
        return new Vector4(aspect / -cot * scale, aspect / cot * scale, 1.0f / -cot * scale, 1.0f / cot * scale);
    }

    // The four one-pixel edges of the target, in every pass of the material.
    public static void DrawBorderStrips(RenderTexture destination, Material material)
    {
        RenderTexture.active = destination;
        GL.PushMatrix();
        GL.LoadOrtho();
        float dx = 1.0f / (1.0f * destination.width);
        float dy = 1.0f / (1.0f * destination.height);
        for (int i = 0; i < material.passCount; i++)
        {
            material.SetPass(i);
            GL.Begin(QuadsMode);
            Corners(0, dx, 0, 1, 0.1f);
            Corners(1 - dx, 1, 0, 1, 0.1f);
            Corners(0, 1, 0, dy, 0.1f);
            Corners(0, 1, 1 - dy, 1, 0.1f);
            GL.End();
        }
        GL.PopMatrix();
    }

    // The source into the rectangle x1..x2, y1..y2 of the target (0..1 across it).
    public static void DrawRectQuad(float x1, float x2, float y1, float y2, Texture source, RenderTexture destination,
                                    Material material)
    {
        RenderTexture.active = destination;
        material.SetTexture(EffectProps.MainTex, source);
        GL.PushMatrix();
        GL.LoadOrtho();
        DrawQuads(material, x1, x2, y1, y2, 0.1f);
        GL.PopMatrix();
    }

    static void DrawQuads(Material material, float x1, float x2, float y1, float y2, float z)
    {
        for (int i = 0; i < material.passCount; i++)
        {
            material.SetPass(i);
            GL.Begin(QuadsMode);
            Corners(x1, x2, y1, y2, z);
            GL.End();
        }
    }

    // One quad, its corners (x1,y1), (x2,y1), (x2,y2), (x1,y2) sampled at (0,1), (1,1), (1,0), (0,0).
    static void Corners(float x1, float x2, float y1, float y2, float z)
    {
        GL.TexCoord2(0, 1);
        GL.Vertex3(x1, y1, z);
        GL.TexCoord2(1, 1);
        GL.Vertex3(x2, y1, z);
        GL.TexCoord2(1, 0);
        GL.Vertex3(x2, y2, z);
        GL.TexCoord2(0, 0);
        GL.Vertex3(x1, y2, z);
    }
}
