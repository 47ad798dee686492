// The terrain's first splat pass: four layers blended by the control (alpha-map) texture, lit per
// vertex by the main directional light and the scene's ambient.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass" {
    Properties {
        _Control ("Control (RGBA)", 2D) = "red" { }
        _Splat3 ("Layer 3 (A)", 2D) = "white" { }
        _Splat2 ("Layer 2 (B)", 2D) = "white" { }
        _Splat1 ("Layer 1 (G)", 2D) = "white" { }
        _Splat0 ("Layer 0 (R)", 2D) = "white" { }
        _MainTex ("BaseMap (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "SplatCount" = "4" "Queue" = "Geometry-100" "RenderType" = "Opaque" }
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec4 xlv_TEXCOORD1;
varying mediump vec4 xlv_TEXCOORD2;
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
uniform vec4 _Splat0_ST;
uniform vec4 _Splat1_ST;
uniform vec4 _Splat2_ST;
uniform vec4 _Splat3_ST;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    vec3 normal = normalize((_Object2World * vec4(_glesNormal * talmar_Scale.w, 0.0)).xyz);
    vec4 n = vec4(normal, 1.0);
    vec3 ambient = vec3(dot(talmar_SHAr, n), dot(talmar_SHAg, n), dot(talmar_SHAb, n));
    float diffuse = max(0.0, dot(normal, _WorldSpaceLightPos0.xyz));
    xlv_COLOR = vec4(ambient + _LightColor0.rgb * (diffuse * 2.0), 1.0);
    vec2 uv = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD0 = uv;
    xlv_TEXCOORD1 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
    xlv_TEXCOORD2 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
void main() {
    lowp vec4 control = texture2D(_Control, xlv_TEXCOORD0);
    lowp vec3 colour = control.r * texture2D(_Splat0, xlv_TEXCOORD1.xy).rgb;
    colour += control.g * texture2D(_Splat1, xlv_TEXCOORD1.zw).rgb;
    colour += control.b * texture2D(_Splat2, xlv_TEXCOORD2.xy).rgb;
    colour += control.a * texture2D(_Splat3, xlv_TEXCOORD2.zw).rgb;
    gl_FragColor = vec4(colour * xlv_COLOR.rgb, 0.0);
}
#endif
"
                }
            }
        }
    }
    // Without programs (OpenGL ES 1.x): the pre-blended base map, lit by the fixed-function lights.
    // It blends no layers, so it carries no "SplatCount" tag and the terrain draws this pass alone.
    SubShader {
        Tags { "Queue" = "Geometry-100" "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "Vertex" }
            Material {
                Diffuse (1, 1, 1, 1)
                Ambient (1, 1, 1, 1)
            }
            Lighting On
            SetTexture [_MainTex] {
                combine texture * primary DOUBLE, texture * primary
            }
        }
    }
    Fallback Off
}
