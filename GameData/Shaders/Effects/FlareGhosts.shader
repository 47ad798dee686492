// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Lens-flare ghosts: four copies of the source mirrored about the centre at four scales, tinted by _FlareColorA to _FlareColorD and added to the target.
Shader "Hidden/Effects/FlareGhosts" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Blend One One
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
uniform vec4 _FlareColorA;
uniform vec4 _FlareColorB;
uniform vec4 _FlareColorC;
uniform vec4 _FlareColorD;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 p = uv - 0.5;
    vec4 c = texture2D(_MainTex, 0.5 - p * 0.5) * _FlareColorA;
    c += texture2D(_MainTex, 0.5 - p * 0.8) * _FlareColorB;
    c += texture2D(_MainTex, 0.5 - p * 1.2) * _FlareColorC;
    c += texture2D(_MainTex, 0.5 - p * 2.0) * _FlareColorD;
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
