// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.
// Local contrast: the image pushed away from its blurred copy (_BlurredTex) by _Intensity where the two differ by more than _Threshold.
Shader "Hidden/Effects/UnsharpComposite" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _BlurredTex ("Blurred", 2D) = "white" { }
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
uniform sampler2D _BlurredTex;
uniform float _Intensity;
uniform float _Threshold;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 c = texture2D(_MainTex, uv);
    vec4 blurred = texture2D(_BlurredTex, uv);
    vec4 away = c - blurred;
    float differs = step(_Threshold, abs(luma(away.rgb)));
    gl_FragColor = vec4(c.rgb + away.rgb * _Intensity * differs * 4.0, c.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
