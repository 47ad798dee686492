// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Anti-aliasing in two steps: pass 0 marks edges in alpha, pass 1 blends marked pixels with their neighbours, pass 2 shows the marks.
Shader "Hidden/Effects/AntialiasMasked" {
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
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    vec4 c = texture2D(_MainTex, uv);
    float l = luma(c.rgb);
    float edge = abs(luma(texture2D(_MainTex, uv + vec2(t.x, 0.0)).rgb) - l) +
                 abs(luma(texture2D(_MainTex, uv - vec2(t.x, 0.0)).rgb) - l) +
                 abs(luma(texture2D(_MainTex, uv + vec2(0.0, t.y)).rgb) - l) +
                 abs(luma(texture2D(_MainTex, uv - vec2(0.0, t.y)).rgb) - l);
    gl_FragColor = vec4(c.rgb, clamp(edge, 0.0, 1.0));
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
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    vec4 c = texture2D(_MainTex, uv);
    vec4 around = (texture2D(_MainTex, uv + vec2(t.x, 0.0)) + texture2D(_MainTex, uv - vec2(t.x, 0.0)) +
                   texture2D(_MainTex, uv + vec2(0.0, t.y)) + texture2D(_MainTex, uv - vec2(0.0, t.y))) * 0.25;
    gl_FragColor = vec4(mix(c.rgb, around.rgb, c.a * 0.5), 1.0);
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
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    float edge = texture2D(_MainTex, uv).a;
    gl_FragColor = vec4(edge, edge, edge, 1.0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
