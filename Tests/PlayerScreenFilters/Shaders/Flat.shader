// The filter scene's blocks: their texture times one flat colour, unlit.
Shader "FilterScene/Flat" {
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
