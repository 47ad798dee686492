// The built-in halo: the render settings' falloff texture tinted by each halo's vertex colour, added to
// what lies behind, tested against depth but not writing it.
Shader "Hidden/Internal-Halo" {
    SubShader {
        Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
        Pass {
            ZWrite Off Cull Off
            Fog { Mode Off }
            Lighting Off
            Blend One One
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_HaloFalloff] { combine primary * texture alpha }
        }
    }
    Fallback Off
}
