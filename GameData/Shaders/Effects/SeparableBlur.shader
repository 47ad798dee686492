// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// One direction of a separable blur: seven taps along _BlurOffsets.xy (texture units).
Shader "Hidden/Effects/SeparableBlur" {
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
uniform vec4 _BlurOffsets;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 o = _BlurOffsets.xy;
    vec4 c = texture2D(_MainTex, uv) * 0.2;
    c += (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.17;
    c += (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.13;
    c += (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.1;
    gl_FragColor = c;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
