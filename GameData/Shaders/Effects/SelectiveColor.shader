// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Moves colours near _FromColor towards _ToColor.
Shader "Hidden/Effects/SelectiveColor" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _FromColor ("From", Color) = (1, 1, 1, 1)
        _ToColor ("To", Color) = (1, 1, 1, 1)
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
uniform vec4 _FromColor;
uniform vec4 _ToColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    float near = 1.0 - clamp(distance(c.rgb, _FromColor.rgb) * 2.5, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb + (_ToColor.rgb - _FromColor.rgb) * near, c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
