// The immediate-mode GUI's blit shader for scripts: the texture times the vertex colour written as it
// is (no blending), outside the GUI clip rectangle left out by the clip texture's alpha.
Shader "Hidden/Internal-GUITextureBlit" {
    Properties {
        _MainTex ("Texture", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Overlay" "RenderType" = "Overlay" }
        Lighting Off
        Cull Off
        ZTest Always
        ZWrite Off
        Fog { Mode Off }
        Pass {
            AlphaTest Greater 0
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] { combine texture * primary, texture * primary }
            SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }
        }
    }
    Fallback Off
}
