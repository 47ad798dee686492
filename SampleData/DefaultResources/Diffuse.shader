// The built-in lit diffuse shader: a texture tinted by a colour, lit by the scene's lights. On
// OpenGL ES 2.0 the forward path lights it per vertex with the main directional light and the
// ambient of the scene; the vertex-lit path (and OpenGL ES 1.x) uses the fixed-function lights.
Shader "Diffuse" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 talmar_Scale;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 talmar_SHAr;
uniform vec4 talmar_SHAg;
uniform vec4 talmar_SHAb;
uniform vec4 _MainTex_ST;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    vec3 normal = normalize((_Object2World * vec4(_glesNormal * talmar_Scale.w, 0.0)).xyz);
    vec4 n = vec4(normal, 1.0);
    vec3 ambient = vec3(dot(talmar_SHAr, n), dot(talmar_SHAg, n), dot(talmar_SHAb, n));
    float diffuse = max(0.0, dot(normal, _WorldSpaceLightPos0.xyz));
    xlv_COLOR = vec4(ambient + _LightColor0.rgb * (diffuse * 2.0), 1.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() {
    gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * _Color * xlv_COLOR;
}
#endif
"
                }
            }
        }
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Name "BASE"
            Tags { "LightMode" = "Vertex" }
            Material {
                Diffuse [_Color]
                Ambient [_Color]
            }
            Lighting On
            SetTexture [_MainTex] {
                combine texture * primary DOUBLE, texture * primary
            }
        }
    }
    Fallback Off
}
