using TalmarEngine;

// Blurs the picture: a quarter-size down-sample, then four-tap passes whose taps spread further
// each pass (a cone), back and forth between two temporaries, stretched back over the destination.
public class BlurFilter : MonoBehaviour
{
    public int passes = 3;
    public float spread = 0.6f;

    // The four-tap average: each tap is one of the blit's four texture coordinates.
    static string shaderSource =
        "Shader \"Hidden/ScreenFilters/FourTapBlur\" {\n" +
        "    Properties { _MainTex (\"Source\", 2D) = \"white\" { } }\n" +
        "    SubShader {\n" +
        "        Pass {\n" +
        "            ZTest Always Cull Off ZWrite Off\n" +
        "            Fog { Mode Off }\n" +
        "            Program \"vp\" {\n" +
        "                SubProgram \"gles \" {\n" +
        "                    \"!!GLES\n" +
        "varying highp vec2 xlv_TEXCOORD0;\n" +
        "varying highp vec2 xlv_TEXCOORD1;\n" +
        "varying highp vec2 xlv_TEXCOORD2;\n" +
        "varying highp vec2 xlv_TEXCOORD3;\n" +
        "#ifdef VERTEX\n" +
        "attribute vec4 _glesVertex;\n" +
        "attribute vec4 _glesMultiTexCoord0;\n" +
        "attribute vec4 _glesMultiTexCoord1;\n" +
        "attribute vec4 _glesMultiTexCoord2;\n" +
        "attribute vec4 _glesMultiTexCoord3;\n" +
        "uniform mat4 glstate_matrix_mvp;\n" +
        "void main() {\n" +
        "    gl_Position = glstate_matrix_mvp * _glesVertex;\n" +
        "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n" +
        "    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy;\n" +
        "    xlv_TEXCOORD2 = _glesMultiTexCoord2.xy;\n" +
        "    xlv_TEXCOORD3 = _glesMultiTexCoord3.xy;\n" +
        "}\n" +
        "#endif\n" +
        "#ifdef FRAGMENT\n" +
        "uniform sampler2D _MainTex;\n" +
        "void main() {\n" +
        "    gl_FragColor = 0.25 * (texture2D(_MainTex, xlv_TEXCOORD0) + texture2D(_MainTex, xlv_TEXCOORD1)\n" +
        "        + texture2D(_MainTex, xlv_TEXCOORD2) + texture2D(_MainTex, xlv_TEXCOORD3));\n" +
        "}\n" +
        "#endif\n" +
        "\"\n" +
        "                }\n" +
        "            }\n" +
        "        }\n" +
        "    }\n" +
        "    Fallback Off\n" +
        "}\n";

    static Material blurMaterial;
    readonly Vector2[] m_Taps = new Vector2[4];

    // The blur material every instance shares, made from the source text on first use.
    public static Material GetMaterial()
    {
        if (blurMaterial == null)
        {
            blurMaterial = new Material(shaderSource);
            ScreenFilterUtil.MarkHidden(blurMaterial);
            ScreenFilterUtil.MarkHidden(blurMaterial.shader);
        }
        return blurMaterial;
    }

    public void Start() { CheckSupport(); }

    public void OnDisable() { ReleaseMaterials(); }

    public void ReleaseMaterials()
    {
        if (blurMaterial != null)
        {
            Shader shader = blurMaterial.shader;
            if (shader != null)
                Object.DestroyImmediate(shader);
            Object.DestroyImmediate(blurMaterial);
        }
        blurMaterial = null;
    }

    public void CheckSupport()
    {
        if (!SystemInfo.supportsImageEffects)
        {
            enabled = false;
            return;
        }
        Material material = GetMaterial();
        if (material == null || material.shader == null || !material.shader.isSupported)
            enabled = false;
    }

    public void FourTapCone(RenderTexture source, RenderTexture destination, int pass)
    {
        float off = 0.5f + pass * spread;
        m_Taps[0] = new Vector2(-off, -off);
        m_Taps[1] = new Vector2(-off, off);
        m_Taps[2] = new Vector2(off, off);
        m_Taps[3] = new Vector2(off, -off);
        Graphics.BlitMultiTap(source, destination, GetMaterial(), m_Taps);
    }

    public void DownSample4x(RenderTexture source, RenderTexture destination)
    {
        m_Taps[0] = new Vector2(-1f, -1f);
        m_Taps[1] = new Vector2(-1f, 1f);
        m_Taps[2] = new Vector2(1f, 1f);
        m_Taps[3] = new Vector2(1f, -1f);
        Graphics.BlitMultiTap(source, destination, GetMaterial(), m_Taps);
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (source == null)
        {
            ScreenFilterUtil.SwitchOff(this, source, destination);
            return;
        }
        int w = Mathf.Max(1, source.width / 4);
        int h = Mathf.Max(1, source.height / 4);
        RenderTexture a = RenderTexture.GetTemporary(w, h, 0);
        RenderTexture b = RenderTexture.GetTemporary(w, h, 0);
        DownSample4x(source, a);
        // As many passes as the glow allows at most: a scene value of millions would stall the frame.
        int count = ScreenFilterUtil.Clamp(passes, 0, ScreenFilterUtil.MaxBlurPasses);
        for (int pass = 0; pass < count; pass++)
        {
            if (pass % 2 == 0)
                FourTapCone(a, b, pass);
            else
                FourTapCone(b, a, pass);
        }
        Graphics.Blit(count % 2 == 0 ? a : b, destination);
        RenderTexture.ReleaseTemporary(a);
        RenderTexture.ReleaseTemporary(b);
    }
}
