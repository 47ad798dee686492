// The hidden replacement shader of camera depth-and-normals textures: opaque objects write their
// view-space normal in red and green and their linear depth (0 at the camera, 1 at the far plane)
// in blue and alpha.
Shader "Hidden/Camera-DepthNormalTexture" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying highp vec4 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 _ProjectionParams;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
    float depth = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
    xlv_TEXCOORD0 = vec4(n, depth);
}
#endif
#ifdef FRAGMENT
void main() {
    vec2 normal = xlv_TEXCOORD0.xy * 0.5 + 0.5;
    float depth = clamp(xlv_TEXCOORD0.w, 0.0, 1.0);
    vec2 encoded = fract(vec2(1.0, 255.0) * depth);
    encoded.x -= encoded.y / 255.0;
    gl_FragColor = vec4(normal, encoded);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
