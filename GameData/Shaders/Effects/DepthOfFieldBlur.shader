// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// The depth of field's blurs along _BlurOffsets: pass 0 the background (weighted by the blur amount in alpha), 1 and 2 the foreground, 3 mixes the low (_LowTex) and medium (_MediumTex) levels, 4 the medium level.
Shader "Hidden/Effects/DepthOfFieldBlur" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _LowTex ("Low", 2D) = "black" { }
        _MediumTex ("Medium", 2D) = "black" { }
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
uniform vec4 _BlurOffsets;
uniform sampler2D _LowTex;
uniform sampler2D _MediumTex;
vec4 plainTaps(vec2 o) {
    return texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.225 +
           (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.125;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 o = _BlurOffsets.xy;
    vec4 c = texture2D(_MainTex, uv);
    vec4 sum = vec4(c.rgb * (c.a + 0.01), c.a);
    float weight = c.a + 0.01;
    for (int i = 1; i <= 3; i++) {
        vec4 a = texture2D(_MainTex, uv + o * float(i));
        vec4 b = texture2D(_MainTex, uv - o * float(i));
        sum += vec4(a.rgb * a.a + b.rgb * b.a, a.a + b.a);
        weight += a.a + b.a;
    }
    gl_FragColor = vec4(sum.rgb / weight, max(c.a, sum.a / 7.0));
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
uniform vec4 _BlurOffsets;
uniform sampler2D _LowTex;
uniform sampler2D _MediumTex;
vec4 plainTaps(vec2 o) {
    return texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.225 +
           (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.125;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = plainTaps(_BlurOffsets.xy);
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
uniform vec4 _BlurOffsets;
uniform sampler2D _LowTex;
uniform sampler2D _MediumTex;
vec4 plainTaps(vec2 o) {
    return texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.225 +
           (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.125;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = plainTaps(_BlurOffsets.xy);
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
uniform vec4 _BlurOffsets;
uniform sampler2D _LowTex;
uniform sampler2D _MediumTex;
vec4 plainTaps(vec2 o) {
    return texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.225 +
           (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.125;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 low = texture2D(_LowTex, uv);
    vec4 medium = texture2D(_MediumTex, uv);
    gl_FragColor = vec4(mix(medium.rgb, low.rgb, clamp(medium.a * 1.5, 0.0, 1.0)), medium.a);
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
uniform vec4 _BlurOffsets;
uniform sampler2D _LowTex;
uniform sampler2D _MediumTex;
vec4 plainTaps(vec2 o) {
    return texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.225 +
           (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.125;
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    gl_FragColor = plainTaps(_BlurOffsets.xy);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
