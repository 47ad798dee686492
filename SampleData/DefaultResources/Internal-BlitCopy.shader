// The built-in copy of image filters and blits: the source texture drawn unchanged, without depth
// test or write and without culling.
Shader "Hidden/Internal-BlitCopy" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Lighting Off
            SetTexture [_MainTex] { combine texture }
        }
    }
    Fallback Off
}
