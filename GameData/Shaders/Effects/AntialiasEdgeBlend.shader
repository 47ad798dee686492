// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Anti-aliasing by contrast: each pixel blends with its four neighbours as far as their brightness differs from its own.
Shader "Hidden/Effects/AntialiasEdgeBlend" {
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
    vec4 c = texture2D(_MainTex, uv);
    vec4 n = texture2D(_MainTex, uv + vec2(0.0, t.y));
    vec4 s = texture2D(_MainTex, uv - vec2(0.0, t.y));
    vec4 e = texture2D(_MainTex, uv + vec2(t.x, 0.0));
    vec4 w = texture2D(_MainTex, uv - vec2(t.x, 0.0));
    float l = luma(c.rgb);
    float contrast = max(max(abs(luma(n.rgb) - l), abs(luma(s.rgb) - l)), max(abs(luma(e.rgb) - l), abs(luma(w.rgb) - l)));
    float k = clamp(contrast * 2.0, 0.0, 1.0) * 0.5;
    gl_FragColor = mix(c, (n + s + e + w) * 0.25, k);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
