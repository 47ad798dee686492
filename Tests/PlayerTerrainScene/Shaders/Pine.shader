// The scene's tree: a flat dark green; its imposter pictures are drawn with the same shader.
Shader "Talmar Test/Pine" {
    Properties {
        _Color ("Main Color", Color) = (0.12, 0.33, 0.16, 1)
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.5
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" "BillboardShader" = "Talmar Test/Pine" }
        Pass {
            Lighting Off
            Color [_Color]
        }
    }
}
