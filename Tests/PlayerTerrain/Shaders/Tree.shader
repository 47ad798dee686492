// The test tree's shader: a tinted colour; its imposters are drawn with the built-in diffuse shader.
Shader "Talmar Test/Tree" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.5
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" "BillboardShader" = "Diffuse" }
        Pass {
            Lighting Off
            Color [_Color]
        }
    }
}
