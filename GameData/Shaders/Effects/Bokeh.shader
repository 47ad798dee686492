// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// The depth of field's bokeh sprites: one quad per pixel of the bokeh source (_SourceInfo), sized by its alpha and _BokehSize, drawing the sprite image in the pixel's colour by _Intensity, added.
Shader "Hidden/Effects/Bokeh" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _SourceInfo ("Bokeh source", 2D) = "black" { }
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
varying mediump vec4 tint;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform sampler2D _SourceInfo;
uniform vec4 _BokehSize;
void main() {
    vec4 info = texture2D(_SourceInfo, _glesMultiTexCoord1.xy);
    vec2 corner = _glesMultiTexCoord0.xy - 0.5;
    gl_Position = vec4(_glesVertex.xy + corner * _BokehSize.xy * info.a * 2.0, 0.0, 1.0);
    if (info.a < 0.01) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    uv = _glesMultiTexCoord0.xy;
    tint = info;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = texture2D(_MainTex, uv) * vec4(tint.rgb, 1.0) * _Intensity;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
