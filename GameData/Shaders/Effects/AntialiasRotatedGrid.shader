// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Anti-aliasing by four samples on a rotated grid half a texel around each pixel.
Shader "Hidden/Effects/AntialiasRotatedGrid" {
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
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    vec4 a = texture2D(_MainTex, uv + vec2(0.25 * t.x, 0.75 * t.y));
    vec4 b = texture2D(_MainTex, uv + vec2(0.75 * t.x, -0.25 * t.y));
    vec4 c = texture2D(_MainTex, uv + vec2(-0.25 * t.x, -0.75 * t.y));
    vec4 d = texture2D(_MainTex, uv + vec2(-0.75 * t.x, 0.25 * t.y));
    gl_FragColor = (a + b + c + d) * 0.25;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
