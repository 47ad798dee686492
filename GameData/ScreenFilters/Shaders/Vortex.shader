// Swirls the picture about a centre: within the elliptic radius each point turns by the warp
// angle (radians) times the square of its nearness to the centre, a whirl tighter at the middle.
Shader "ScreenFilters/Vortex" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _WarpCenterRadius ("Centre (xy) and radius (zw)", Vector) = (0.5, 0.5, 0.4, 0.4)
        _WarpAngle ("Angle (radians)", Float) = 0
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
uniform highp vec4 _WarpCenterRadius;
uniform highp float _WarpAngle;
void main() {
    highp vec2 offset = xlv_TEXCOORD0 - _WarpCenterRadius.xy;
    highp float reach = max(0.0, 1.0 - length(offset / _WarpCenterRadius.zw));
    highp float turn = reach * reach * _WarpAngle;
    highp float s = sin(turn);
    highp float c = cos(turn);
    highp vec2 turned = vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
    gl_FragColor = texture2D(_MainTex, _WarpCenterRadius.xy + turned);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
