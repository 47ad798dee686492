// Adds the blurred glow onto the picture already in the target, by the colour's alpha.
Shader "ScreenFilters/GlowComposite" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _Color ("Colour", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Blend One One
            ColorMask RGB
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying highp vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() {
    gl_FragColor = vec4(texture2D(_MainTex, xlv_TEXCOORD0).rgb * _Color.a, 0.0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
