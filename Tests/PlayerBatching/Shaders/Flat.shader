// The props' shader: one flat colour, without lighting, in one pass.
Shader "Tests/Flat" {
    Properties {
        _Color ("Colour", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            SetTexture [_MainTex] {
                constantColor [_Color]
                combine texture * constant
            }
        }
    }
}
