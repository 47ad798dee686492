// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// The blur composite's preparation: pass 0 down-samples with four taps, pass 1 finishes the image by raising its saturation by _Weight.
Shader "Hidden/Effects/BlurPrepare" {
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
    vec2 t = _MainTex_TexelSize.xy * 0.5;
    gl_FragColor = (texture2D(_MainTex, uv + t) + texture2D(_MainTex, uv - t) +
                    texture2D(_MainTex, uv + vec2(t.x, -t.y)) + texture2D(_MainTex, uv + vec2(-t.x, t.y))) * 0.25;
}
#endif
"
                }
            }
        }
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
uniform float _Weight;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    float l = luma(c.rgb);
    gl_FragColor = vec4(clamp(vec3(l) + (c.rgb - vec3(l)) * (1.0 + _Weight), 0.0, 1.0), c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
