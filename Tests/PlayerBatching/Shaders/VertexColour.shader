// The lines', trail's and particles' shader: the vertex colour over a white texture, opaque, both
// faces, drawn after the opaque geometry without writing depth.
Shader "Tests/VertexColour" {
    Properties {
        _MainTex ("Base (RGB)", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
        Pass {
            ZWrite Off
            Cull Off
            Lighting Off
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] { combine texture * primary }
        }
    }
}
