// The immediate-mode GUI's text shader: the text colour with the glyph atlas's alpha, blended over
// the picture, cut by the GUI clip texture (coordinates generated from the vertex position).
Shader "Hidden/Internal-GUITextureClipText" {
    Properties {
        _Color ("Text Color", Color) = (1, 1, 1, 1)
        _MainTex ("Font Texture", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Overlay" "RenderType" = "Overlay" }
        Lighting Off
        Cull Off
        ZTest Always
        ZWrite Off
        Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            BindChannels {
                Bind "Vertex", vertex
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] {
                constantColor [_Color]
                combine constant, texture alpha * constant
            }
            SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }
        }
    }
    Fallback Off
}
