// The sample's see-through shader: blended over what is behind it, drawn after the opaque
// geometry, with texels clearer than the cutoff left out; where its subshader cannot run it falls
// back on the plain shader.
Shader "Sample/Glass" {
    Properties {
        _Color ("Tint", Color) = (0.6, 0.8, 1, 0.5)
        _MainTex ("Base (RGB) Transparency (A)", 2D) = "white" { }
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.01
    }
    Category {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
        Blend SrcAlpha OneMinusSrcAlpha
        AlphaTest Greater [_Cutoff]
        ZWrite Off
        /* Both faces show through glass. */
        Cull Off
        SubShader {
            Pass {
                SetTexture [_MainTex] {
                    constantColor [_Color]
                    combine texture * constant, texture alpha * constant
                }
            }
        }
    }
    Fallback "Sample/Unlit"
}
