// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// The bloom's composite: pass 0 adds the bloom (scaled by _Intensity) to _ColorBuffer, pass 1 screens it over, pass 2 down-samples with four taps.
Shader "Hidden/Effects/BloomComposite" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _ColorBuffer ("Image", 2D) = "black" { }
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
uniform sampler2D _ColorBuffer;
uniform float _Intensity;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = texture2D(_ColorBuffer, uv) + texture2D(_MainTex, uv) * _Intensity;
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
uniform sampler2D _ColorBuffer;
uniform float _Intensity;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 image = texture2D(_ColorBuffer, uv);
    vec4 bloom = clamp(texture2D(_MainTex, uv) * _Intensity, 0.0, 1.0);
    gl_FragColor = 1.0 - (1.0 - image) * (1.0 - bloom);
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
    }
    Fallback Off
}
