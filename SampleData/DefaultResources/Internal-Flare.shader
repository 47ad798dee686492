// The built-in lens flare: the flare texture tinted by each sprite's vertex colour, added over the
// image without depth test or write. The flare texture is set on the material at draw time, not
// declared among the shader's properties: its coordinates are bound to unit 0 by name, since a plain
// "texcoord" reaches only the units whose texture the shader's own properties declare.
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
                Bind "TexCoord", texcoord0
            }
            SetTexture [_FlareTexture] { combine texture * primary }
        }
    }
    Fallback Off
}
