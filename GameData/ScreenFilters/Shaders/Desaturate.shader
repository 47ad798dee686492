// Takes the colour out of the picture by the amount (0 unchanged, 1 grey).
Shader "ScreenFilters/Desaturate" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _Amount ("Amount", Range(0, 1)) = 0.2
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
uniform mediump float _Amount;
void main() {
    lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0);
    lowp vec3 grey = vec3(dot(colour.rgb, kLuminance));
    gl_FragColor = vec4(mix(colour.rgb, grey, clamp(_Amount, 0.0, 1.0)), colour.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
