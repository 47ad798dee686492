// Adaptive contrast, reduction: a half-size target samples its source between four texels, so
// each pixel is their mean and the last 1 x 1 pixel the mean luminance.
Shader "ScreenFilters/LuminanceReduce" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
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
void main() {
    gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
