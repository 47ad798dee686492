// What the mirror camera draws in place of a "Mirrored" object: its colour, dimmed a little.
Shader "Reflection/Replace" {
    Properties {
        _Color ("Colour", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Reflection" = "Mirrored" }
        Pass {
            Lighting Off
            SetTexture [_MainTex] {
                constantColor [_Color]
                combine texture * constant
            }
            SetTexture [_MainTex] {
                constantColor (0.7, 0.7, 0.7, 1)
                combine previous * constant
            }
        }
    }
}
