// Adaptive contrast, first stage: the picture's luminance in every channel.
Shader "ScreenFilters/Luminance" {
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
const lowp vec3 kLuminance = vec3(0.299, 0.587, 0.114);

uniform sampler2D _MainTex;
void main() {
    gl_FragColor = vec4(dot(texture2D(_MainTex, xlv_TEXCOORD0).rgb, kLuminance));
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
