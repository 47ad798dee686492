// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Crease shading: the image darkened where its depth (_DepthTex) lies behind the blurred depth (_BlurredDepthTex), by _Intensity.
Shader "Hidden/Effects/DepthCrease" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _DepthTex ("Depth", 2D) = "white" { }
        _BlurredDepthTex ("Blurred depth", 2D) = "white" { }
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
uniform sampler2D _DepthTex;
uniform sampler2D _BlurredDepthTex;
uniform float _Intensity;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    float depth = texture2D(_DepthTex, uv).r;
    float around = texture2D(_BlurredDepthTex, uv).r;
    float crease = clamp((depth - around) / max(depth, 0.01) * 12.0 * _Intensity, 0.0, 0.8);
    gl_FragColor = vec4(c.rgb * (1.0 - crease), c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
