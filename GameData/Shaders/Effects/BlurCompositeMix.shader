// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// A soft glow: what of the blurred copy (_BlurredTex) exceeds _Threshold added to the image by _Intensity.
Shader "Hidden/Effects/BlurCompositeMix" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _BlurredTex ("Blurred", 2D) = "white" { }
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying mediump vec2 uv;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BlurredTex;
uniform float _Intensity;
uniform float _Threshold;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec4 blurred = texture2D(_BlurredTex, uv);
    gl_FragColor = vec4(c.rgb + max(blurred.rgb - _Threshold, 0.0) * _Intensity, c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
