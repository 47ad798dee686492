// Adaptive contrast, adaptation: the previous adapted value moves toward the measured luminance
// by the blend factor and stays within the lower and upper limits.
Shader "ScreenFilters/Adapt" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _PreviousTex ("Previous", 2D) = "black" { }
        _AdaptParams ("Blend, lower, upper limit", Vector) = (0.02, 0.2, 0.6, 0)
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
uniform sampler2D _PreviousTex;
uniform highp vec4 _AdaptParams;
void main() {
    highp float previous = texture2D(_PreviousTex, vec2(0.5)).r;
    highp float measured = texture2D(_MainTex, vec2(0.5)).r;
    gl_FragColor = vec4(clamp(mix(previous, measured, _AdaptParams.x), _AdaptParams.y, _AdaptParams.z));
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
