// Twirls the picture about a centre: within the elliptic radius each point turns by the warp
// rotation, fully at the centre and less toward the rim.
Shader "ScreenFilters/Twirl" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _WarpCenterRadius ("Centre (xy) and radius (zw)", Vector) = (0.5, 0.5, 0.3, 0.3)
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
uniform highp mat4 _WarpRotation;
uniform highp vec4 _WarpCenterRadius;
void main() {
    highp vec2 offset = xlv_TEXCOORD0 - _WarpCenterRadius.xy;
    highp float reach = max(0.0, 1.0 - length(offset / _WarpCenterRadius.zw));
    highp vec2 turned = (_WarpRotation * vec4(offset, 0.0, 0.0)).xy;
    gl_FragColor = texture2D(_MainTex, _WarpCenterRadius.xy + mix(offset, turned, reach));
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
