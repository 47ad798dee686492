// The effect scene's unlit shader: one flat colour, without lighting.
Shader "Tests/EffectsFlat" {
    Properties {
        _Color ("Colour", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            SetTexture [_Dummy] {
                constantColor [_Color]
                combine constant
            }
        }
    }
}
