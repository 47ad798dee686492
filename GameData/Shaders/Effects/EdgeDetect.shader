// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Edges where depth or normals change (pass 0: drawn over the image; pass 1: over the image faded to black by _EdgeParameter), in _EdgeColor; _Sensitivity is (depth, normals, 1, normals).
Shader "Hidden/Effects/EdgeDetect" {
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform vec4 _EdgeColor;
uniform float _EdgeParameter;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float edgeAt() {
    vec2 t = _MainTex_TexelSize.xy;
    vec4 a = texture2D(_CameraDepthNormalsTexture, uv + t);
    vec4 b = texture2D(_CameraDepthNormalsTexture, uv - t);
    vec4 c = texture2D(_CameraDepthNormalsTexture, uv + vec2(t.x, -t.y));
    vec4 d = texture2D(_CameraDepthNormalsTexture, uv + vec2(-t.x, t.y));
    float da = a.b + a.a / 255.0;
    float db = b.b + b.a / 255.0;
    float dc = c.b + c.a / 255.0;
    float dd = d.b + d.a / 255.0;
    // Depth steps relative to the depth there, so that the stored depth's 8-bit steps and a floor
    // seen at a grazing angle draw no lines.
    float depth = (abs(da - db) + abs(dc - dd)) / max(da + db + dc + dd, 0.004) * 4.0 * _Sensitivity.x;
    float normal = (length(a.rg - b.rg) + length(c.rg - d.rg)) * _Sensitivity.y;
    return clamp(max(depth * 3.0, normal * 2.0) * _Sensitivity.z - 0.4, 0.0, 1.0);
}
void main() {
    float edge = edgeAt();
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = mix(c, _EdgeColor, edge);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform vec4 _EdgeColor;
uniform float _EdgeParameter;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float edgeAt() {
    vec2 t = _MainTex_TexelSize.xy;
    vec4 a = texture2D(_CameraDepthNormalsTexture, uv + t);
    vec4 b = texture2D(_CameraDepthNormalsTexture, uv - t);
    vec4 c = texture2D(_CameraDepthNormalsTexture, uv + vec2(t.x, -t.y));
    vec4 d = texture2D(_CameraDepthNormalsTexture, uv + vec2(-t.x, t.y));
    float da = a.b + a.a / 255.0;
    float db = b.b + b.a / 255.0;
    float dc = c.b + c.a / 255.0;
    float dd = d.b + d.a / 255.0;
    // Depth steps relative to the depth there, so that the stored depth's 8-bit steps and a floor
    // seen at a grazing angle draw no lines.
    float depth = (abs(da - db) + abs(dc - dd)) / max(da + db + dc + dd, 0.004) * 4.0 * _Sensitivity.x;
    float normal = (length(a.rg - b.rg) + length(c.rg - d.rg)) * _Sensitivity.y;
    return clamp(max(depth * 3.0, normal * 2.0) * _Sensitivity.z - 0.4, 0.0, 1.0);
}
void main() {
    float edge = edgeAt();
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = mix(c * (1.0 - _EdgeParameter), _EdgeColor, edge);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
