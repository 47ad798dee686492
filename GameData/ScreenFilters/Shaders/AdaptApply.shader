// Adaptive contrast, apply: exposes the picture so the adapted luminance lands at mid grey, then
// stretches its contrast about mid grey.
Shader "ScreenFilters/AdaptApply" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _AdaptedTex ("Adapted value", 2D) = "grey" { }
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
uniform sampler2D _MainTex;
uniform sampler2D _AdaptedTex;
void main() {
    lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0);
    mediump float adapted = max(texture2D(_AdaptedTex, vec2(0.5)).r, 0.05);
    mediump vec3 exposed = colour.rgb * (0.5 / adapted);
    gl_FragColor = vec4(clamp((exposed - 0.5) * 1.25 + 0.5, 0.0, 1.0), colour.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
