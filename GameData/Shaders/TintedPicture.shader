// A flat picture for overlays and the splash screen: the texture times a tint colour (its alpha
// fades the picture), blended over what is behind it, without lighting or depth writes.
Shader "Talmar/Tinted Picture" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _MainTex ("Picture", 2D) = "white" { }
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            SetTexture [_MainTex] { constantColor [_Color] combine texture * constant, texture * constant }
        }
    }
    Fallback Off
}
