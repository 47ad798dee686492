// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// A blur of five samples: the pixel and four at the offsets of _Intensity (x, y, x, y).
Shader "Hidden/Effects/OffsetBlur" {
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
varying mediump vec2 uv;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Intensity;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    c += texture2D(_MainTex, uv + _Intensity.xy);
    c += texture2D(_MainTex, uv - _Intensity.xy);
    c += texture2D(_MainTex, uv + vec2(_Intensity.z, -_Intensity.w));
    c += texture2D(_MainTex, uv - vec2(_Intensity.z, -_Intensity.w));
    gl_FragColor = c * 0.2;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
