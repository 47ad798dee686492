// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Colour grading by depth: the near curves (_RgbRamp) and the far curves (_DepthRgbRamp) mixed by the depth curve (_DepthRamp) at the pixel's depth.
Shader "Hidden/Effects/CurveGradingDepth" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _RgbRamp ("Ramps", 2D) = "white" { }
        _DepthRgbRamp ("Depth ramps", 2D) = "white" { }
        _DepthRamp ("Depth curve", 2D) = "white" { }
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
uniform sampler2D _RgbRamp;
uniform sampler2D _DepthRgbRamp;
uniform sampler2D _DepthRamp;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 ramps(sampler2D ramp, vec3 c) {
    return vec3(texture2D(ramp, vec2(c.r, 0.125)).r, texture2D(ramp, vec2(c.g, 0.375)).r,
                texture2D(ramp, vec2(c.b, 0.625)).r);
}
void main() {
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    float depth = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
    float far = texture2D(_DepthRamp, vec2(depth, 0.5)).r;
    gl_FragColor = vec4(mix(ramps(_RgbRamp, c.rgb), ramps(_DepthRgbRamp, c.rgb), far), c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
