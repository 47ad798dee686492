// Blends the new picture over the accumulated one by the accumulation weight (the share of the
// new picture), leaving the accumulated picture's alpha alone.
Shader "ScreenFilters/Accumulate" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _AccumTex ("Accumulated", 2D) = "black" { }
        _AccumWeight ("New share", Range(0, 1)) = 0.2
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Blend SrcAlpha OneMinusSrcAlpha
            ColorMask RGB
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
uniform lowp float _AccumWeight;
void main() {
    gl_FragColor = vec4(texture2D(_MainTex, xlv_TEXCOORD0).rgb, _AccumWeight);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
