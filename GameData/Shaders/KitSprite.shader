// The sprite kit's shader: the texture times the vertex colour (the sprite's tint), blended over
// what is behind it, both faces drawn (a mirrored sprite faces the other way), without lighting
// or depth writes.
Shader "Talmar/Kit Sprite" {
    Properties {
        _MainTex ("Sprite Texture", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] { combine texture * primary, texture * primary }
        }
    }
    Fallback Off
}
