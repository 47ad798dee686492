// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Darkens the source towards its corners by _Vignette (0 none, 1 black at the corners).
Shader "Hidden/Effects/Vignette" {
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
uniform float _Vignette;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 p = (uv - 0.5) * 2.0;
    float fall = clamp(1.0 - dot(p, p) * 0.5, 0.0, 1.0);
    gl_FragColor = texture2D(_MainTex, uv) * mix(1.0, fall, _Vignette);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
