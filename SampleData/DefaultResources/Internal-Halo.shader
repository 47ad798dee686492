// The built-in halo: the render settings' falloff texture tinted by each halo's vertex colour, added to
// what lies behind, tested against depth but not writing it. The falloff is a global texture, which
// the material's sheet does not hold: its coordinates are bound to unit 0 by name, since a plain
// "texcoord" reaches only the units whose texture the shader's own properties declare.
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
                Bind "TexCoord", texcoord0
            }
            SetTexture [_HaloFalloff] { combine primary * texture alpha }
        }
    }
    Fallback Off
}
