// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Light shafts: pass 0 screens the tinted shafts (_ColorBuffer x _ShaftColor) over the image, 1 blurs radially towards the sun (_SunPosition.xy) in steps of _BlurRadius, 2 masks the sky by depth and 3 by the skybox image (_SkyboxTex), both fading out _SunPosition.w away from the sun; 4 adds the shafts.
Shader "Hidden/Effects/LightShafts" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _ColorBuffer ("Shafts", 2D) = "black" { }
        _SkyboxTex ("Skybox", 2D) = "black" { }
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _SkyboxTex;
uniform vec4 _BlurRadius;
uniform vec4 _SunPosition;
uniform vec4 _ShaftColor;
uniform float _SkyboxWeight;
float sunFall() {
    vec2 d = (uv - _SunPosition.xy) * vec2(1.5, 1.0);
    return clamp(1.0 - length(d) / max(_SunPosition.w, 0.001), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec4 shafts = clamp(texture2D(_ColorBuffer, uv) * _ShaftColor, 0.0, 1.0);
    gl_FragColor = vec4(1.0 - (1.0 - c.rgb) * (1.0 - shafts.rgb), c.a);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _SkyboxTex;
uniform vec4 _BlurRadius;
uniform vec4 _SunPosition;
uniform vec4 _ShaftColor;
uniform float _SkyboxWeight;
float sunFall() {
    vec2 d = (uv - _SunPosition.xy) * vec2(1.5, 1.0);
    return clamp(1.0 - length(d) / max(_SunPosition.w, 0.001), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 stride = (_SunPosition.xy - uv) * _BlurRadius.xy;
    vec2 p = uv;
    vec4 c = vec4(0.0);
    for (int i = 0; i < 6; i++) {
        c += texture2D(_MainTex, p);
        p += stride;
    }
    gl_FragColor = c / 6.0;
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _SkyboxTex;
uniform vec4 _BlurRadius;
uniform vec4 _SunPosition;
uniform vec4 _ShaftColor;
uniform float _SkyboxWeight;
float sunFall() {
    vec2 d = (uv - _SunPosition.xy) * vec2(1.5, 1.0);
    return clamp(1.0 - length(d) / max(_SunPosition.w, 0.001), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    float depth = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
    float sky = step(0.99, depth);
    gl_FragColor = vec4(mix(c.rgb, vec3(1.0), _SkyboxWeight) * sky * sunFall(), 1.0);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _SkyboxTex;
uniform vec4 _BlurRadius;
uniform vec4 _SunPosition;
uniform vec4 _ShaftColor;
uniform float _SkyboxWeight;
float sunFall() {
    vec2 d = (uv - _SunPosition.xy) * vec2(1.5, 1.0);
    return clamp(1.0 - length(d) / max(_SunPosition.w, 0.001), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec4 skybox = texture2D(_SkyboxTex, uv);
    float sky = 1.0 - clamp(length(c.rgb - skybox.rgb) * 8.0, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, vec3(1.0), _SkyboxWeight) * sky * sunFall(), 1.0);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _SkyboxTex;
uniform vec4 _BlurRadius;
uniform vec4 _SunPosition;
uniform vec4 _ShaftColor;
uniform float _SkyboxWeight;
float sunFall() {
    vec2 d = (uv - _SunPosition.xy) * vec2(1.5, 1.0);
    return clamp(1.0 - length(d) / max(_SunPosition.w, 0.001), 0.0, 1.0);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb + texture2D(_ColorBuffer, uv).rgb * _ShaftColor.rgb, c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
