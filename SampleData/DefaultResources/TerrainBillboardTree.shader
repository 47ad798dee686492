// Distant terrain trees: camera-facing quads that show each prototype's picture from the imposter
// texture. All four corners of a tree sit at its base point; the second texture coordinates hold the
// corner's offset across the imposter camera's right and up, the first the picture strip's u and the
// tree's radius, signed for the bottom and top edge. Looking down, the quads move towards the camera by
// the plane offset so that the ground does not cut them, and they fade out before the tree distance.
Shader "Hidden/TerrainEngine/BillboardTree" {
    Properties {
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Transparent-100" "IgnoreProjector" = "True" "RenderType" = "TreeBillboard" }
        Cull Off
        ZWrite On
        Pass {
            Tags { "LightMode" = "ForwardBase" }
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _TreeBillboardCameraRight;
uniform vec4 _TreeBillboardCameraUp;
uniform vec4 _TreeBillboardCameraFront;
uniform vec4 _TreeBillboardCameraPos;
uniform vec4 _TreeBillboardDistances;
void main() {
    vec4 pos = _glesVertex;
    vec3 toCamera = _TreeBillboardCameraPos.xyz - pos.xyz;
    float radius = abs(_glesMultiTexCoord0.y);
    pos.xyz += _glesMultiTexCoord1.x * _TreeBillboardCameraRight.xyz + _glesMultiTexCoord1.y * _TreeBillboardCameraUp.xyz;
    pos.xyz += normalize(toCamera + vec3(0.0001, 0.0, 0.0)) * (radius * _TreeBillboardCameraPos.w);
    gl_Position = glstate_matrix_mvp * pos;
    // The last tenth of the squared tree distance fades the tree out.
    float d2 = dot(toCamera.xz, toCamera.xz);
    float fade = clamp((_TreeBillboardDistances.x - d2) / max(_TreeBillboardDistances.x * 0.1, 0.0001), 0.0, 1.0);
    xlv_COLOR = vec4(_glesColor.rgb, _glesColor.a * fade);
    xlv_TEXCOORD0 = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() {
    lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    // The picture's background is clear: only the tree is drawn.
    if (c.a < 0.3)
        discard;
    gl_FragColor = c;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
