// The built-in text shader: the glyph atlas's alpha times the colour, blended over what is behind
// it, both faces drawn, without lighting or depth writes.
Shader "Text Shader" {
    Properties {
        _Color ("Text Color", Color) = (1, 1, 1, 1)
        _MainTex ("Font Texture", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
        Lighting Off
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            SetTexture [_MainTex] {
                constantColor [_Color]
                combine constant, texture alpha * constant
            }
        }
    }
}
