// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Fog from the scene depth: each pixel's world position rebuilt from the camera position and its view ray; by distance beyond the start (_FogStart), thinning with height above _FogHeight.x, in _FogColor. Pass 0 uses both, pass 1 distance only, pass 2 height only; the sky (the far plane) stays clear.
Shader "Hidden/Effects/DistanceFog" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _FogColor ("Colour", Color) = (0.5, 0.5, 0.5, 1)
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying mediump vec2 uv;
varying highp vec3 ray;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCorners;
vec4 cornerRow(float index) {
    mat4 m = _FrustumCorners;
    if (index < 0.5) return vec4(m[0][0], m[1][0], m[2][0], m[3][0]);
    if (index < 1.5) return vec4(m[0][1], m[1][1], m[2][1], m[3][1]);
    if (index < 2.5) return vec4(m[0][2], m[1][2], m[2][2], m[3][2]);
    return vec4(m[0][3], m[1][3], m[2][3], m[3][3]);
}
void main() {
    gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.1, 1.0);
    uv = _glesMultiTexCoord0.xy;
    ray = cornerRow(_glesVertex.z).xyz;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraPosition;
uniform vec4 _FogStart;
uniform vec4 _FogHeight;
uniform float _FogDensity;
uniform vec4 _FogColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    if (depth > 0.999) { gl_FragColor = c; return; }
    highp vec3 world = _CameraPosition.xyz + ray * depth;
    float beyond = max(length(ray) * depth * _FogStart.x - 1.0, 0.0);
    float byDistance = 1.0 - exp(-beyond * _FogDensity * 300.0);
    float heightFall = exp(-max(world.y - _FogHeight.x, 0.0) * _FogHeight.y * 20.0);
    float amount = clamp(byDistance * heightFall, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, amount), c.a);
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
varying highp vec3 ray;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCorners;
vec4 cornerRow(float index) {
    mat4 m = _FrustumCorners;
    if (index < 0.5) return vec4(m[0][0], m[1][0], m[2][0], m[3][0]);
    if (index < 1.5) return vec4(m[0][1], m[1][1], m[2][1], m[3][1]);
    if (index < 2.5) return vec4(m[0][2], m[1][2], m[2][2], m[3][2]);
    return vec4(m[0][3], m[1][3], m[2][3], m[3][3]);
}
void main() {
    gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.1, 1.0);
    uv = _glesMultiTexCoord0.xy;
    ray = cornerRow(_glesVertex.z).xyz;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraPosition;
uniform vec4 _FogStart;
uniform vec4 _FogHeight;
uniform float _FogDensity;
uniform vec4 _FogColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    if (depth > 0.999) { gl_FragColor = c; return; }
    highp vec3 world = _CameraPosition.xyz + ray * depth;
    float beyond = max(length(ray) * depth * _FogStart.x - 1.0, 0.0);
    float byDistance = 1.0 - exp(-beyond * _FogDensity * 300.0);
    float heightFall = exp(-max(world.y - _FogHeight.x, 0.0) * _FogHeight.y * 20.0);
    float amount = clamp(byDistance, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, amount), c.a);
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
varying highp vec3 ray;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCorners;
vec4 cornerRow(float index) {
    mat4 m = _FrustumCorners;
    if (index < 0.5) return vec4(m[0][0], m[1][0], m[2][0], m[3][0]);
    if (index < 1.5) return vec4(m[0][1], m[1][1], m[2][1], m[3][1]);
    if (index < 2.5) return vec4(m[0][2], m[1][2], m[2][2], m[3][2]);
    return vec4(m[0][3], m[1][3], m[2][3], m[3][3]);
}
void main() {
    gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.1, 1.0);
    uv = _glesMultiTexCoord0.xy;
    ray = cornerRow(_glesVertex.z).xyz;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraPosition;
uniform vec4 _FogStart;
uniform vec4 _FogHeight;
uniform float _FogDensity;
uniform vec4 _FogColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    if (depth > 0.999) { gl_FragColor = c; return; }
    highp vec3 world = _CameraPosition.xyz + ray * depth;
    float beyond = max(length(ray) * depth * _FogStart.x - 1.0, 0.0);
    float byDistance = 1.0 - exp(-beyond * _FogDensity * 300.0);
    float heightFall = exp(-max(world.y - _FogHeight.x, 0.0) * _FogHeight.y * 20.0);
    float amount = clamp(heightFall * 0.6, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, amount), c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
