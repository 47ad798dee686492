// Terrain grass billboards: camera-facing quads grown from each instance's base point, swaying
// with the wind values of the detail renderer and fading out towards the view distance.
Shader "Hidden/TerrainEngine/Details/BillboardWavingDoublePass" {
    Properties {
        _WavingTint ("Fade Color", Color) = (0.7, 0.6, 0.5, 0)
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" { }
        _WaveAndDistance ("Wave and distance", Vector) = (12, 3.6, 1, 1)
        _Cutoff ("Cutoff", Float) = 0.5
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "IgnoreProjector" = "True" "RenderType" = "Grass" }
        Cull Off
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
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 talmar_SHAr;
uniform vec4 talmar_SHAg;
uniform vec4 talmar_SHAb;
uniform vec4 _CameraPosition;
uniform vec4 _WaveAndDistance;
uniform vec4 _WavingTint;
attribute vec4 _glesTANGENT;
uniform vec4 _CameraRight;
uniform vec4 _CameraUp;
void main() {
    // Every corner sits at the instance's base point; its offset (the tangent) spans the quad
    // across the camera's right and up.
    vec4 pos = _glesVertex;
    pos.xyz += _glesTANGENT.x * _CameraRight.xyz + _glesTANGENT.y * _CameraUp.xyz;
    // Sway the vertex by the wave phase at its position, weighted by the vertex alpha (0 at the
    // root, 1 at the tip); the tint follows the sway.
    float phase = sin((pos.x + pos.z) * 0.1 + _WaveAndDistance.x * (1.0 + _WaveAndDistance.y));
    float sway = phase * _WaveAndDistance.z * _glesColor.a;
    pos.xz += vec2(sway * 0.1, sway * 0.05);
    vec3 tint = mix(vec3(1.0), _WavingTint.rgb * 2.0, _WavingTint.a * (phase * 0.5 + 0.5) * _glesColor.a);
    // Fade out towards the view distance.
    vec3 d = pos.xyz - _CameraPosition.xyz;
    float fade = clamp(2.0 * (1.0 - dot(d, d) * _CameraPosition.w), 0.0, 1.0);
    gl_Position = glstate_matrix_mvp * pos;
    vec3 normal = _glesNormal;
    vec4 n = vec4(normal, 1.0);
    vec3 ambient = vec3(dot(talmar_SHAr, n), dot(talmar_SHAg, n), dot(talmar_SHAb, n));
    float diffuse = max(0.0, dot(normal, _WorldSpaceLightPos0.xyz));
    vec3 light = ambient + _LightColor0.rgb * (diffuse * 2.0);
    xlv_COLOR = vec4(_glesColor.rgb * tint * light, fade);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
void main() {
    lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    if (c.a < _Cutoff)
        discard;
    gl_FragColor = c;
}
#endif
"
                }
            }
        }
    }
    // Without programs: the texture with its vertex colours, alpha tested.
    SubShader {
        Tags { "Queue" = "Geometry+200" "IgnoreProjector" = "True" "RenderType" = "Grass" }
        Cull Off
        Pass {
            Tags { "LightMode" = "Vertex" }
            AlphaTest Greater [_Cutoff]
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] {
                combine texture * primary DOUBLE, texture
            }
        }
    }
    Fallback Off
}
