// The sprite kit's text shader: each glyph quad in its vertex colour (the text's tint and colour
// tags), its coverage taken from the font atlas's alpha, blended over what is behind it, both faces
// drawn, without lighting or depth writes.
Shader "Talmar/Kit Text" {
    Properties {
        _MainTex ("Font Atlas", 2D) = "white" { }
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
            SetTexture [_MainTex] { combine primary, texture * primary }
        }
    }
    Fallback Off
}
