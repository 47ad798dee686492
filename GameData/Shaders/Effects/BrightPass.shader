// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// The bright parts: what exceeds _Threshold.x, scaled by _Threshold.y; _Weight moves from a per-channel cut (0) to a cut by brightness (1).
Shader "Hidden/Effects/BrightPass" {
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
uniform vec4 _Threshold;
uniform float _Weight;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec3 channels = max(c.rgb - _Threshold.x, 0.0) * _Threshold.y;
    vec3 bright = c.rgb * clamp((luma(c.rgb) - _Threshold.x) * _Threshold.y, 0.0, 1.0);
    gl_FragColor = vec4(mix(channels, bright, _Weight), 1.0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
