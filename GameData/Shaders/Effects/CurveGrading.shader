// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Colour grading through the ramps of the three channel curves (_RgbRamp rows 0, 1, 2).
Shader "Hidden/Effects/CurveGrading" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _RgbRamp ("Ramps", 2D) = "white" { }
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
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 ramps(sampler2D ramp, vec3 c) {
    return vec3(texture2D(ramp, vec2(c.r, 0.125)).r, texture2D(ramp, vec2(c.g, 0.375)).r,
                texture2D(ramp, vec2(c.b, 0.625)).r);
}
void main() {
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(ramps(_RgbRamp, c.rgb), c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
