// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Depth of field: alpha carries the blur amount. Pass 0 applies the background blur (_DefocusTex), 1 and 2 show the foreground's and the background's amounts, 3 and 5 write the background's and the foreground's amounts from depth and the focal curve (_CurveParams), 4 lays the blurred foreground (_ForegroundDefocusTex) over the image, 6 down-samples, 8 adds the bokeh sprites, 10 and 11 take the bokeh points out and keep them (_BokehThreshold); 7 and 9 copy.
Shader "Hidden/Effects/DepthOfField" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _DefocusTex ("Defocus", 2D) = "black" { }
        _ForegroundDefocusTex ("Foreground", 2D) = "black" { }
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec4 blurred = texture2D(_DefocusTex, uv);
    gl_FragColor = vec4(mix(c.rgb, blurred.rgb, c.a), c.a);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    float a = max(c.a, texture2D(_ForegroundDefocusTex, uv).a);
    gl_FragColor = vec4(mix(c.rgb * 0.5, vec3(0.0, 1.0, 0.0), a), 1.0);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(mix(c.rgb * 0.5, vec3(1.0, 0.0, 0.0), c.a), 1.0);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    float far = clamp((depth01() - _CurveParams.w - _CurveParams.z) * _CurveParams.y, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb, far);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec4 front = texture2D(_ForegroundDefocusTex, uv);
    float a = clamp(max(c.a, front.a * _Extrude), 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, front.rgb, a), 1.0);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    float near = clamp((_CurveParams.w - _CurveParams.z - depth01()) * _CurveParams.x, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb, near);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 t = _TexelSize.xy * 0.25;
    gl_FragColor = (texture2D(_MainTex, uv + t) + texture2D(_MainTex, uv - t) +
                    texture2D(_MainTex, uv + vec2(t.x, -t.y)) + texture2D(_MainTex, uv + vec2(-t.x, t.y))) * 0.25;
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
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
            Blend One One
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(min(c.rgb, vec3(_BokehThreshold.y)), c.a);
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
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec2 t = _MainTex_TexelSize.xy;
    vec4 around = (texture2D(_MainTex, uv + vec2(t.x, 0.0)) + texture2D(_MainTex, uv - vec2(t.x, 0.0)) +
                   texture2D(_MainTex, uv + vec2(0.0, t.y)) + texture2D(_MainTex, uv - vec2(0.0, t.y))) * 0.25;
    float keep = step(_BokehThreshold.x, luma(c.rgb) - luma(around.rgb)) * step(_BokehThreshold.y, luma(c.rgb));
    keep *= step(0.5, c.a);
    gl_FragColor = vec4(c.rgb * keep, keep * c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
