// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// The scene's linear depth (0 at the camera, 1 at the far plane) as a grey image.
Shader "Hidden/Effects/DepthFetch" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    float depth = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
    gl_FragColor = vec4(depth, depth, depth, 1.0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
