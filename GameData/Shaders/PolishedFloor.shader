// The depot's polished floor: its tiled paving times its colour, plus the planar reflector's mirror
// image (the texture under _ReflectionTex) looked up where the floor point lands on the screen.
Shader "Talmar/Polished Floor" {
    Properties {
        _Color ("Floor", Color) = (0.5, 0.53, 0.58, 1)
        _MainTex ("Paving", 2D) = "white" { }
        _ReflectionTex ("Reflection", 2D) = "black" { }
        _Tiling ("Tiles across", Float) = 8
        _Reflectivity ("Reflectivity", Float) = 0.45
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying mediump vec2 uv;
varying highp vec4 screen;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform float _Tiling;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    screen = gl_Position;
    uv = _glesMultiTexCoord0.xy * _Tiling;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _ReflectionTex;
uniform vec4 _Color;
uniform float _Reflectivity;
void main() {
    vec2 at = screen.xy / screen.w * 0.5 + 0.5;
    gl_FragColor = texture2D(_MainTex, uv) * _Color + texture2D(_ReflectionTex, at) * _Reflectivity;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
