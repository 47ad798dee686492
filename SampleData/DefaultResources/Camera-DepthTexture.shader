// The hidden replacement shader of camera depth textures: opaque objects write their depth only.
Shader "Hidden/Camera-DepthTexture" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            ColorMask 0
        }
    }
    Fallback Off
}
