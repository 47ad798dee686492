// A flat colour, unlit; the "Reflection" tag lets the mirror camera's replacement draw it.
Shader "Reflection/Mirrored" {
    Properties {
        _Color ("Colour", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" "Reflection" = "Mirrored" }
        Pass {
            Lighting Off
            SetTexture [_MainTex] {
                constantColor [_Color]
                combine texture * constant
            }
        }
    }
}
