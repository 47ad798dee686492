// Recolours the picture through a ramp texture: each pixel's luminance picks the ramp's colour
// (left dark, right bright).
Shader "ScreenFilters/ColorRamp" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _FilterTex ("Ramp", 2D) = "grey" { }
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying highp vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
const lowp vec3 kLuminance = vec3(0.299, 0.587, 0.114);

uniform sampler2D _MainTex;
uniform sampler2D _FilterTex;
void main() {
    lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0);
    mediump float luminance = dot(colour.rgb, kLuminance);
    gl_FragColor = vec4(texture2D(_FilterTex, vec2(luminance, 0.5)).rgb, colour.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
