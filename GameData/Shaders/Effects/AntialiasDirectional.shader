// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Anti-aliasing along edges: two samples along the edge, across the brightness gradient.
Shader "Hidden/Effects/AntialiasDirectional" {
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
    float dx = luma(texture2D(_MainTex, uv + vec2(t.x, 0.0)).rgb) - luma(texture2D(_MainTex, uv - vec2(t.x, 0.0)).rgb);
    float dy = luma(texture2D(_MainTex, uv + vec2(0.0, t.y)).rgb) - luma(texture2D(_MainTex, uv - vec2(0.0, t.y)).rgb);
    vec2 along = vec2(-dy, dx);
    float strength = length(along);
    if (strength < 0.05) { gl_FragColor = c; return; }
    along = along / strength * t;
    gl_FragColor = (c * 2.0 + texture2D(_MainTex, uv + along) + texture2D(_MainTex, uv - along)) * 0.25;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
