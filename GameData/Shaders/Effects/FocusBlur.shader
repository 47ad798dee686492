// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// The focus blur: pass 0 marks the foreground (alpha 1 - its blur), 1 mixes the layer (_LayerTex) with the blurred background (_BackgroundTex) by the layer's alpha, 2 copies, 3 blurs the foreground, 4 shows the focus, 5 lays the blurred foreground over the image with the background's blur in alpha, 6 blurs the background, 7 spreads the foreground.
Shader "Hidden/Effects/FocusBlur" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _LayerTex ("Layer", 2D) = "white" { }
        _BackgroundTex ("Background", 2D) = "white" { }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    float near = clamp((_Focus.y - depth01()) / max(_Focus.y, 0.0001) * 2.0, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb, 1.0 - near);
}
#endif
"
                }
            }
        }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 layer = texture2D(_LayerTex, uv);
    vec4 back = texture2D(_BackgroundTex, uv);
    gl_FragColor = vec4(mix(layer.rgb, back.rgb, layer.a), 1.0);
}
#endif
"
                }
            }
        }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = texture2D(_MainTex, uv);
}
#endif
"
                }
            }
        }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = taps(_BlurOffsets.xy);
}
#endif
"
                }
            }
        }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 layer = texture2D(_LayerTex, uv);
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb * 0.4 + vec3(layer.a, 0.0, 1.0 - layer.a) * 0.6, 1.0);
}
#endif
"
                }
            }
        }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec4 front = texture2D(_LayerTex, uv);
    vec3 image = mix(c.rgb, front.rgb, 1.0 - front.a);
    float far = clamp((depth01() - _Focus.y) * 4.0 / max(_Focus.w, 0.05), 0.0, 1.0);
    gl_FragColor = vec4(image, far);
}
#endif
"
                }
            }
        }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = taps(_BlurOffsets.xy);
}
#endif
"
                }
            }
        }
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
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb, clamp(c.a * 1.5 - 0.25, 0.0, 1.0));
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
