// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Anti-aliasing by a 3 x 3 tent filter where the pixel's neighbourhood has contrast.
Shader "Hidden/Effects/AntialiasSmooth" {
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
    vec4 sum = vec4(0.0);
    float lo = 1.0;
    float hi = 0.0;
    for (int y = -1; y <= 1; y++) {
        for (int x = -1; x <= 1; x++) {
            vec4 s = texture2D(_MainTex, uv + vec2(float(x), float(y)) * t);
            float l = luma(s.rgb);
            lo = min(lo, l);
            hi = max(hi, l);
            sum += s * (float(2 - x * x) * float(2 - y * y));
        }
    }
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = mix(c, sum / 16.0, clamp((hi - lo) * 4.0, 0.0, 1.0));
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
