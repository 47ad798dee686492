// Blends the picture toward its recolouring through a ramp texture by the blend amount
// (0 the picture, 1 the ramp's colours).
Shader "ScreenFilters/RampBlend" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _FilterTex ("Ramp", 2D) = "grey" { }
        _BlendAmount ("Blend", Range(0, 1)) = 0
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
uniform mediump float _BlendAmount;
void main() {
    lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0);
    mediump float luminance = dot(colour.rgb, kLuminance);
    lowp vec3 ramp = texture2D(_FilterTex, vec2(luminance, 0.5)).rgb;
    gl_FragColor = vec4(mix(colour.rgb, ramp, clamp(_BlendAmount, 0.0, 1.0)), colour.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
