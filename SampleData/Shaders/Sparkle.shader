// The sample's particle shader: each particle's texture tinted by its vertex colour and added to what
// lies behind, as much as the colour's alpha says; drawn after the opaque geometry, both faces,
// tested against depth but not writing it.
Shader "Sample/Sparkle" {
    Properties {
        _MainTex ("Particle (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Blend SrcAlpha One
            ZWrite Off
            Cull Off
            Lighting Off
            Fog { Mode Off }
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] { combine texture * primary }
        }
    }
}
