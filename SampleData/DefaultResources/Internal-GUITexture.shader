// The built-in screen-space texture shader of GUI textures and texture rectangles: the texture times
// the vertex colour, doubled so that the default grey tint (0.5) shows the texture as it is, blended
// over the picture without depth test, depth write or culling.
Shader "Hidden/Internal-GUITexture" {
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
            SetTexture [_MainTex] { combine texture * primary DOUBLE, texture * primary DOUBLE }
        }
    }
    Fallback Off
}
