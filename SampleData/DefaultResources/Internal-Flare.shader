// The built-in lens flare: the flare texture tinted by each sprite's vertex colour, added over the
// image without depth test or write.
Shader "Hidden/Internal-Flare" {
    SubShader {
        Tags { "Queue" = "Overlay" "RenderType" = "Overlay" }
        Pass {
            ZTest Always ZWrite Off Cull Off
            Fog { Mode Off }
            Lighting Off
            Blend One One
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_FlareTexture] { combine texture * primary }
        }
    }
    Fallback Off
}
