// The immediate-mode GUI's blend shader for backgrounds, images, cursors and selections: the texture
// times the vertex colour, blended over the picture, its alpha cut by the GUI clip texture, whose
// coordinates the engine generates from the vertex position (eye-linear) through the clip matrix.
Shader "Hidden/Internal-GUITextureClip" {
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
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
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
