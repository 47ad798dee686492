// Film grain in colour: as the grey grain, but each channel takes its own channel of the grain
// pattern.
Shader "ScreenFilters/FilmGrainColor" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _GrainTex ("Grain", 2D) = "grey" { }
        _ScratchTex ("Scratches", 2D) = "grey" { }
        _GrainOffsetScale ("Grain offset (xy), tiling (zw)", Vector) = (0, 0, 1, 1)
        _ScratchOffsetScale ("Scratch offset (xy), tiling (zw)", Vector) = (0, 0, 1, 1)
        _GrainStrength ("Grain (x) and scratch (y) strength", Vector) = (0.1, 0.1, 0, 0)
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
uniform sampler2D _GrainTex;
uniform sampler2D _ScratchTex;
uniform highp vec4 _GrainOffsetScale;
uniform highp vec4 _ScratchOffsetScale;
uniform mediump vec4 _GrainStrength;

void main() {
    lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0);
    mediump vec3 grain = texture2D(_GrainTex, xlv_TEXCOORD0 * _GrainOffsetScale.zw + _GrainOffsetScale.xy).rgb - 0.5;
    mediump float scratch = texture2D(_ScratchTex, xlv_TEXCOORD0 * _ScratchOffsetScale.zw + _ScratchOffsetScale.xy).r - 0.5;
    mediump vec3 change = grain * _GrainStrength.x + scratch * _GrainStrength.y;
    gl_FragColor = vec4(clamp(colour.rgb + change, 0.0, 1.0), colour.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
