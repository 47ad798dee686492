// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Anti-aliasing over a span: samples along the edge direction up to _SampleRadius texels, the direction damped by _SampleOffset. Pass 1 keeps the centre's brightness and takes only the colour.
Shader "Hidden/Effects/AntialiasSpan" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _SampleOffset ("Offset", Float) = 0.2
        _SampleRadius ("Radius", Float) = 18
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
uniform float _SampleOffset;
uniform float _SampleRadius;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec4 span() {
    vec2 t = _MainTex_TexelSize.xy;
    float n = luma(texture2D(_MainTex, uv + vec2(0.0, t.y)).rgb);
    float s = luma(texture2D(_MainTex, uv - vec2(0.0, t.y)).rgb);
    float e = luma(texture2D(_MainTex, uv + vec2(t.x, 0.0)).rgb);
    float w = luma(texture2D(_MainTex, uv - vec2(t.x, 0.0)).rgb);
    vec2 dir = vec2(n - s, w - e);
    float reduce = max(abs(dir.x) + abs(dir.y), 0.0001) * _SampleOffset * 0.25 + 1.0 / 128.0;
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, -_SampleRadius, _SampleRadius) * t;
    return (texture2D(_MainTex, uv + dir * (1.0 / 3.0 - 0.5)) + texture2D(_MainTex, uv + dir * (2.0 / 3.0 - 0.5))) * 0.5;
}
void main() {
    vec4 c = span();
    gl_FragColor = c;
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
uniform float _SampleOffset;
uniform float _SampleRadius;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec4 span() {
    vec2 t = _MainTex_TexelSize.xy;
    float n = luma(texture2D(_MainTex, uv + vec2(0.0, t.y)).rgb);
    float s = luma(texture2D(_MainTex, uv - vec2(0.0, t.y)).rgb);
    float e = luma(texture2D(_MainTex, uv + vec2(t.x, 0.0)).rgb);
    float w = luma(texture2D(_MainTex, uv - vec2(t.x, 0.0)).rgb);
    vec2 dir = vec2(n - s, w - e);
    float reduce = max(abs(dir.x) + abs(dir.y), 0.0001) * _SampleOffset * 0.25 + 1.0 / 128.0;
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, -_SampleRadius, _SampleRadius) * t;
    return (texture2D(_MainTex, uv + dir * (1.0 / 3.0 - 0.5)) + texture2D(_MainTex, uv + dir * (2.0 / 3.0 - 0.5))) * 0.5;
}
void main() {
    vec4 c = span();
    vec4 centre = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb * (luma(centre.rgb) + 0.001) / (luma(c.rgb) + 0.001), centre.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
