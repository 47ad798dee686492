// The glow's source: the bright part of the picture (above half) and the tint's alpha share of
// the whole picture, coloured by the tint.
Shader "ScreenFilters/GlowDownsample" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _Color ("Tint", Color) = (1, 1, 1, 0)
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
uniform lowp vec4 _Color;
void main() {
    lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0);
    lowp vec3 bright = max(colour.rgb - 0.5, 0.0) * 2.0;
    gl_FragColor = vec4((bright + colour.rgb * _Color.a) * _Color.rgb, 1.0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
