// Ambient occlusion from the camera's depth-and-normals texture. Passes 0 to 2: the share of taps
// around each pixel (4, 8 or 16, turned by the random texture) that lie nearer than it by more
// than the minimum depth, fading with distance, as a darkening (1 open, 0 closed in). Pass 3: a
// five-tap blur of the occlusion image along the blur offset. Pass 4: the picture times the
// occlusion.
Shader "ScreenFilters/AmbientOcclusion" {
    Properties {
        _MainTex ("Source", 2D) = "white" { }
        _RandomTex ("Random rotations", 2D) = "grey" { }
        _OcclusionTex ("Occlusion", 2D) = "white" { }
        _FarCorner ("Far corner", Vector) = (1, 1, 100, 0)
        _NoiseScale ("Noise tiling", Vector) = (1, 1, 0, 0)
        _OcclusionParams ("Radius, minimum depth, 1 / falloff, strength", Vector) = (0.4, 0.01, 1, 1.5)
        _BlurOffset ("Blur step", Vector) = (0, 0, 0, 0)
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
varying highp vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTex;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _OcclusionParams;
uniform highp vec4 _FarCorner;
highp float DepthAt(highp vec2 uv) {
    highp vec4 encoded = texture2D(_CameraDepthNormalsTexture, uv);
    return dot(encoded.zw, vec2(1.0, 1.0 / 255.0));
}
void main() {
    const int kSamples = 4;
    highp vec2 uv = xlv_TEXCOORD0;
    highp float depth = DepthAt(uv);
    highp float spin = texture2D(_RandomTex, uv * _NoiseScale.xy).r * 6.2831853;
    highp vec2 reach = _OcclusionParams.x / (2.0 * max(depth, 0.0001) * _FarCorner.xy);
    highp float occlusion = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        highp float turn = float(i) * 2.3999632 + spin;
        highp float span = (float(i) + 1.0) / float(kSamples);
        highp vec2 tap = uv + vec2(cos(turn), sin(turn)) * span * reach;
        highp float difference = depth - DepthAt(tap);
        highp float apart = difference * _FarCorner.z / _OcclusionParams.x;
        highp float fade = clamp(1.0 - apart * _OcclusionParams.z * 0.25, 0.0, 1.0);
        occlusion += step(_OcclusionParams.y, difference) * fade;
    }
    gl_FragColor = vec4(clamp(1.0 - occlusion / float(kSamples) * _OcclusionParams.w, 0.0, 1.0));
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
varying highp vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTex;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _OcclusionParams;
uniform highp vec4 _FarCorner;
highp float DepthAt(highp vec2 uv) {
    highp vec4 encoded = texture2D(_CameraDepthNormalsTexture, uv);
    return dot(encoded.zw, vec2(1.0, 1.0 / 255.0));
}
void main() {
    const int kSamples = 8;
    highp vec2 uv = xlv_TEXCOORD0;
    highp float depth = DepthAt(uv);
    highp float spin = texture2D(_RandomTex, uv * _NoiseScale.xy).r * 6.2831853;
    highp vec2 reach = _OcclusionParams.x / (2.0 * max(depth, 0.0001) * _FarCorner.xy);
    highp float occlusion = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        highp float turn = float(i) * 2.3999632 + spin;
        highp float span = (float(i) + 1.0) / float(kSamples);
        highp vec2 tap = uv + vec2(cos(turn), sin(turn)) * span * reach;
        highp float difference = depth - DepthAt(tap);
        highp float apart = difference * _FarCorner.z / _OcclusionParams.x;
        highp float fade = clamp(1.0 - apart * _OcclusionParams.z * 0.25, 0.0, 1.0);
        occlusion += step(_OcclusionParams.y, difference) * fade;
    }
    gl_FragColor = vec4(clamp(1.0 - occlusion / float(kSamples) * _OcclusionParams.w, 0.0, 1.0));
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
varying highp vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTex;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _OcclusionParams;
uniform highp vec4 _FarCorner;
highp float DepthAt(highp vec2 uv) {
    highp vec4 encoded = texture2D(_CameraDepthNormalsTexture, uv);
    return dot(encoded.zw, vec2(1.0, 1.0 / 255.0));
}
void main() {
    const int kSamples = 16;
    highp vec2 uv = xlv_TEXCOORD0;
    highp float depth = DepthAt(uv);
    highp float spin = texture2D(_RandomTex, uv * _NoiseScale.xy).r * 6.2831853;
    highp vec2 reach = _OcclusionParams.x / (2.0 * max(depth, 0.0001) * _FarCorner.xy);
    highp float occlusion = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        highp float turn = float(i) * 2.3999632 + spin;
        highp float span = (float(i) + 1.0) / float(kSamples);
        highp vec2 tap = uv + vec2(cos(turn), sin(turn)) * span * reach;
        highp float difference = depth - DepthAt(tap);
        highp float apart = difference * _FarCorner.z / _OcclusionParams.x;
        highp float fade = clamp(1.0 - apart * _OcclusionParams.z * 0.25, 0.0, 1.0);
        occlusion += step(_OcclusionParams.y, difference) * fade;
    }
    gl_FragColor = vec4(clamp(1.0 - occlusion / float(kSamples) * _OcclusionParams.w, 0.0, 1.0));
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
varying highp vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _OcclusionTex;
uniform highp vec4 _BlurOffset;
void main() {
    highp vec2 uv = xlv_TEXCOORD0;
    highp vec2 stride = _BlurOffset.xy;
    mediump vec4 sum = texture2D(_OcclusionTex, uv) * 0.4;
    sum += (texture2D(_OcclusionTex, uv + stride) + texture2D(_OcclusionTex, uv - stride)) * 0.2;
    sum += (texture2D(_OcclusionTex, uv + 2.0 * stride) + texture2D(_OcclusionTex, uv - 2.0 * stride)) * 0.1;
    gl_FragColor = sum;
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
varying highp vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _OcclusionTex;
void main() {
    lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4(colour.rgb * texture2D(_OcclusionTex, xlv_TEXCOORD0).r, colour.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
