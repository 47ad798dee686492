// The sample's plain shader: its texture tinted by a colour, without lighting.
Shader "Sample/Unlit" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Name "BASE"
            Lighting Off
            SetTexture [_MainTex] {
                constantColor [_Color]
                combine texture * constant
            }
        }
    }
}
