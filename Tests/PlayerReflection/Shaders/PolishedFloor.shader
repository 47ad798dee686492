// The polished floor: its own colour plus the mirror image, looked up where the floor point lands
// on the screen (object-linear coordinates through the projection the scene's script sets).
Shader "Reflection/PolishedFloor" {
    Properties {
        _Color ("Floor", Color) = (0.22, 0.24, 0.3, 1)
        _ReflectionTex ("Reflection", 2D) = "black" { TexGen ObjectLinear Matrix [_ReflectionMatrix] }
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            SetTexture [_ReflectionTex] {
                constantColor [_Color]
                combine texture + constant
            }
        }
    }
}
