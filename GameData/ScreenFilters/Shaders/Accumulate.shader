// Moves the accumulated picture (a copy of it) towards the new one by the accumulation weight (the
// share of the new picture), at least by the accumulation step and never past the new picture, so
// a trail ends instead of rounding back to itself; the accumulated picture's alpha is left alone.
Shader "ScreenFilters/Accumulate" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _AccumTex ("Accumulated", 2D) = "black" { }
        _AccumWeight ("New share", Range(0, 1)) = 0.2
        _AccumStep ("Least change", Range(0, 1)) = 0
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Blend Off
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
uniform sampler2D _AccumTex;
uniform mediump float _AccumWeight;
uniform mediump float _AccumStep;
void main() {
    mediump vec3 now = texture2D(_MainTex, xlv_TEXCOORD0).rgb;
    mediump vec3 old = texture2D(_AccumTex, xlv_TEXCOORD0).rgb;
    mediump vec3 d = now - old;
    mediump vec3 move = max(abs(d) * _AccumWeight, vec3(_AccumStep));
    gl_FragColor = vec4(old + sign(d) * min(abs(d), move), 1.0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
