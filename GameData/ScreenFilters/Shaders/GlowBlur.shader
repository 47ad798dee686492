// The glow's four-tap blur: the four taps' sum times the colour's alpha (a quarter keeps the
// brightness, more brightens the glow each pass).
Shader "ScreenFilters/GlowBlur" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _Color ("Colour", Color) = (1, 1, 1, 0.25)
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
varying highp vec2 xlv_TEXCOORD2;
varying highp vec2 xlv_TEXCOORD3;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy;
    xlv_TEXCOORD2 = _glesMultiTexCoord2.xy;
    xlv_TEXCOORD3 = _glesMultiTexCoord3.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() {
    mediump vec4 sum = texture2D(_MainTex, xlv_TEXCOORD0) + texture2D(_MainTex, xlv_TEXCOORD1)
        + texture2D(_MainTex, xlv_TEXCOORD2) + texture2D(_MainTex, xlv_TEXCOORD3);
    gl_FragColor = sum * _Color.a;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
