#!/usr/bin/env python3
"""Writes the camera effects' shaders (GameData/Shaders/Effects/*.shader) from the compact table
below: every pass is a full-screen GLES 2.0 program over one shared vertex stage (position through
the model-view-projection matrix, the first texture coordinate as `uv`), so a pass is its render
state, its uniforms and the body of its fragment stage. Run it after changing the table; the
written files are committed."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Shaders", "Effects")

VERTEX = """attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
}"""

# The fog's vertex stage: the quad's z holds the index of its frustum corner (0 top left, 1 top
# right, 2 bottom right, 3 bottom left), whose ray, a row of _FrustumCorners, goes to the fragments.
FOG_VERTEX = """attribute vec4 _glesVertex;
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
}"""

# The bokeh sprites' vertex stage: every vertex of a pixel's quad sits at the pixel's place in clip
# space; the pixel's bokeh source (_SourceInfo at its grid coordinate, the second texture
# coordinate) gives the sprite's colour and, in alpha, its size, and the first texture coordinate
# (the quad's corner) spreads the quad by _BokehSize. Pixels without bokeh collapse off screen.
BOKEH_VERTEX = """attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform sampler2D _SourceInfo;
uniform vec4 _BokehSize;
void main() {
    vec4 info = texture2D(_SourceInfo, _glesMultiTexCoord1.xy);
    vec2 corner = _glesMultiTexCoord0.xy - 0.5;
    gl_Position = vec4(_glesVertex.xy + corner * _BokehSize.xy * info.a * 2.0, 0.0, 1.0);
    if (info.a < 0.01) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    uv = _glesMultiTexCoord0.xy;
    tint = info;
}"""

# Helpers every fragment stage may use.
COMMON = """float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }"""

OPAQUE = "ZTest Always Cull Off ZWrite Off"
ADDITIVE = OPAQUE + "\n            Blend One One"


def shader(name, comment, properties, passes):
    return {"name": name, "comment": comment, "properties": properties, "passes": passes}


def fragment_pass(uniforms, body, state=OPAQUE, vertex=VERTEX):
    return {"uniforms": uniforms, "body": body, "state": state, "vertex": vertex}


MAIN = "uniform sampler2D _MainTex;\nuniform vec4 _MainTex_TexelSize;"
TEX = "_MainTex (\"Source\", 2D) = \"white\" { }"

FOG_BODY = """
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    if (depth > 0.999) { gl_FragColor = c; return; }
    highp vec3 world = _CameraPosition.xyz + ray * depth;
    float beyond = max(length(ray) * depth * _FogStart.x - 1.0, 0.0);
    float byDistance = 1.0 - exp(-beyond * _FogDensity * 300.0);
    float heightFall = exp(-max(world.y - _FogHeight.x, 0.0) * _FogHeight.y * 20.0);
    float amount = clamp(AMOUNT, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, amount), c.a);"""

FOCUS_UNIFORMS = """
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _Focus;
uniform vec4 _BlurOffsets;
uniform sampler2D _LayerTex;
uniform sampler2D _BackgroundTex;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}
vec4 taps(vec2 o) {
    return (texture2D(_MainTex, uv) * 2.0 + texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o) +
            texture2D(_MainTex, uv + o * 2.0) * 0.5 + texture2D(_MainTex, uv - o * 2.0) * 0.5) / 5.0;
}"""
FOCUS_BODIES = [
    """
    vec4 c = texture2D(_MainTex, uv);
    float near = clamp((_Focus.y - depth01()) / max(_Focus.y, 0.0001) * 2.0, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb, 1.0 - near);""",
    """
    vec4 layer = texture2D(_LayerTex, uv);
    vec4 back = texture2D(_BackgroundTex, uv);
    gl_FragColor = vec4(mix(layer.rgb, back.rgb, layer.a), 1.0);""",
    """
    gl_FragColor = texture2D(_MainTex, uv);""",
    """
    gl_FragColor = taps(_BlurOffsets.xy);""",
    """
    vec4 layer = texture2D(_LayerTex, uv);
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb * 0.4 + vec3(layer.a, 0.0, 1.0 - layer.a) * 0.6, 1.0);""",
    """
    vec4 c = texture2D(_MainTex, uv);
    vec4 front = texture2D(_LayerTex, uv);
    vec3 image = mix(c.rgb, front.rgb, 1.0 - front.a);
    float far = clamp((depth01() - _Focus.y) * 4.0 / max(_Focus.w, 0.05), 0.0, 1.0);
    gl_FragColor = vec4(image, far);""",
    """
    gl_FragColor = taps(_BlurOffsets.xy);""",
    """
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb, clamp(c.a * 1.5 - 0.25, 0.0, 1.0));""",
]

SHAFT_UNIFORMS = """
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform sampler2D _ColorBuffer;
uniform sampler2D _SkyboxTex;
uniform vec4 _BlurRadius;
uniform vec4 _SunPosition;
uniform vec4 _ShaftColor;
uniform float _SkyboxWeight;
float sunFall() {
    vec2 d = (uv - _SunPosition.xy) * vec2(1.5, 1.0);
    return clamp(1.0 - length(d) / max(_SunPosition.w, 0.001), 0.0, 1.0);
}"""
SHAFT_BODIES = [
    """
    vec4 c = texture2D(_MainTex, uv);
    vec4 shafts = clamp(texture2D(_ColorBuffer, uv) * _ShaftColor, 0.0, 1.0);
    gl_FragColor = vec4(1.0 - (1.0 - c.rgb) * (1.0 - shafts.rgb), c.a);""",
    """
    vec2 stride = (_SunPosition.xy - uv) * _BlurRadius.xy;
    vec2 p = uv;
    vec4 c = vec4(0.0);
    for (int i = 0; i < 6; i++) {
        c += texture2D(_MainTex, p);
        p += stride;
    }
    gl_FragColor = c / 6.0;""",
    """
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    float depth = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
    float sky = step(0.99, depth);
    gl_FragColor = vec4(mix(c.rgb, vec3(1.0), _SkyboxWeight) * sky * sunFall(), 1.0);""",
    """
    vec4 c = texture2D(_MainTex, uv);
    vec4 skybox = texture2D(_SkyboxTex, uv);
    float sky = 1.0 - clamp(length(c.rgb - skybox.rgb) * 8.0, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, vec3(1.0), _SkyboxWeight) * sky * sunFall(), 1.0);""",
    """
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb + texture2D(_ColorBuffer, uv).rgb * _ShaftColor.rgb, c.a);""",
]

DOF_UNIFORMS = """
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform sampler2D _DefocusTex;
uniform sampler2D _ForegroundDefocusTex;
uniform vec4 _CurveParams;
uniform vec4 _TexelSize;
uniform vec4 _BokehThreshold;
uniform float _Extrude;
float depth01() {
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    return clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
}"""
DOF_COPY = """
    gl_FragColor = texture2D(_MainTex, uv);"""
# The depth of field's main passes; alpha carries the blur amount (circle of confusion).
DOF_BODIES = [
    # 0: the background blur applied by the amount in alpha.
    """
    vec4 c = texture2D(_MainTex, uv);
    vec4 blurred = texture2D(_DefocusTex, uv);
    gl_FragColor = vec4(mix(c.rgb, blurred.rgb, c.a), c.a);""",
    # 1: the foreground's amount shown.
    """
    vec4 c = texture2D(_MainTex, uv);
    float a = max(c.a, texture2D(_ForegroundDefocusTex, uv).a);
    gl_FragColor = vec4(mix(c.rgb * 0.5, vec3(0.0, 1.0, 0.0), a), 1.0);""",
    # 2: the background's amount shown.
    """
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(mix(c.rgb * 0.5, vec3(1.0, 0.0, 0.0), c.a), 1.0);""",
    # 3: the background's amount into alpha.
    """
    vec4 c = texture2D(_MainTex, uv);
    float far = clamp((depth01() - _CurveParams.w - _CurveParams.z) * _CurveParams.y, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb, far);""",
    # 4: the blurred foreground laid over the image, reaching _Extrude beyond its own edge.
    """
    vec4 c = texture2D(_MainTex, uv);
    vec4 front = texture2D(_ForegroundDefocusTex, uv);
    float a = clamp(max(c.a, front.a * _Extrude), 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, front.rgb, a), 1.0);""",
    # 5: the foreground's amount into alpha.
    """
    vec4 c = texture2D(_MainTex, uv);
    float near = clamp((_CurveParams.w - _CurveParams.z - depth01()) * _CurveParams.x, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb, near);""",
    # 6: down-sampling with four taps (_TexelSize is the target's).
    """
    vec2 t = _TexelSize.xy * 0.25;
    gl_FragColor = (texture2D(_MainTex, uv + t) + texture2D(_MainTex, uv - t) +
                    texture2D(_MainTex, uv + vec2(t.x, -t.y)) + texture2D(_MainTex, uv + vec2(-t.x, t.y))) * 0.25;""",
    DOF_COPY,
    None,  # 8: the bokeh sprites added (below)
    DOF_COPY,
    # 10: the bright points the bokeh draws taken out of the image to blur.
    """
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(min(c.rgb, vec3(_BokehThreshold.y)), c.a);""",
    # 11: the bokeh points: out of focus, brighter than _BokehThreshold.y and than their
    # neighbours by _BokehThreshold.x.
    """
    vec4 c = texture2D(_MainTex, uv);
    vec2 t = _MainTex_TexelSize.xy;
    vec4 around = (texture2D(_MainTex, uv + vec2(t.x, 0.0)) + texture2D(_MainTex, uv - vec2(t.x, 0.0)) +
                   texture2D(_MainTex, uv + vec2(0.0, t.y)) + texture2D(_MainTex, uv - vec2(0.0, t.y))) * 0.25;
    float keep = step(_BokehThreshold.x, luma(c.rgb) - luma(around.rgb)) * step(_BokehThreshold.y, luma(c.rgb));
    keep *= step(0.5, c.a);
    gl_FragColor = vec4(c.rgb * keep, keep * c.a);""",
]
DOF_BLUR_UNIFORMS = """
uniform vec4 _BlurOffsets;
uniform sampler2D _LowTex;
uniform sampler2D _MediumTex;
vec4 plainTaps(vec2 o) {
    return texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.225 +
           (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.125;
}"""
DOF_BLUR_BODIES = [
    # 0: the background blur, each tap weighted by its own blur amount so sharp parts do not bleed.
    """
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
    gl_FragColor = vec4(sum.rgb / weight, max(c.a, sum.a / 7.0));""",
    # 1, 2: the foreground blurs, which spread the blur amount too.
    """
    gl_FragColor = plainTaps(_BlurOffsets.xy);""",
    """
    gl_FragColor = plainTaps(_BlurOffsets.xy);""",
    # 3: the two blur levels mixed by the blur amount.
    """
    vec4 low = texture2D(_LowTex, uv);
    vec4 medium = texture2D(_MediumTex, uv);
    gl_FragColor = vec4(mix(medium.rgb, low.rgb, clamp(medium.a * 1.5, 0.0, 1.0)), medium.a);""",
    # 4: the medium blur.
    """
    gl_FragColor = plainTaps(_BlurOffsets.xy);""",
]

SHADERS = [
    # Anti-aliasing: one shader per mode.
    shader("AntialiasEdgeBlend", "Anti-aliasing by contrast: each pixel blends with its four neighbours as far as their "
           "brightness differs from its own.", [TEX], [fragment_pass(MAIN, """
    vec2 t = _MainTex_TexelSize.xy;
    vec4 c = texture2D(_MainTex, uv);
    vec4 n = texture2D(_MainTex, uv + vec2(0.0, t.y));
    vec4 s = texture2D(_MainTex, uv - vec2(0.0, t.y));
    vec4 e = texture2D(_MainTex, uv + vec2(t.x, 0.0));
    vec4 w = texture2D(_MainTex, uv - vec2(t.x, 0.0));
    float l = luma(c.rgb);
    float contrast = max(max(abs(luma(n.rgb) - l), abs(luma(s.rgb) - l)), max(abs(luma(e.rgb) - l), abs(luma(w.rgb) - l)));
    float k = clamp(contrast * 2.0, 0.0, 1.0) * 0.5;
    gl_FragColor = mix(c, (n + s + e + w) * 0.25, k);""")]),
    shader("AntialiasRotatedGrid", "Anti-aliasing by four samples on a rotated grid half a texel around each pixel.",
           [TEX], [fragment_pass(MAIN, """
    vec2 t = _MainTex_TexelSize.xy;
    vec4 a = texture2D(_MainTex, uv + vec2(0.25 * t.x, 0.75 * t.y));
    vec4 b = texture2D(_MainTex, uv + vec2(0.75 * t.x, -0.25 * t.y));
    vec4 c = texture2D(_MainTex, uv + vec2(-0.25 * t.x, -0.75 * t.y));
    vec4 d = texture2D(_MainTex, uv + vec2(-0.75 * t.x, 0.25 * t.y));
    gl_FragColor = (a + b + c + d) * 0.25;""")]),
    shader("AntialiasDirectional", "Anti-aliasing along edges: two samples along the edge, across the brightness "
           "gradient.", [TEX], [fragment_pass(MAIN, """
    vec2 t = _MainTex_TexelSize.xy;
    vec4 c = texture2D(_MainTex, uv);
    float dx = luma(texture2D(_MainTex, uv + vec2(t.x, 0.0)).rgb) - luma(texture2D(_MainTex, uv - vec2(t.x, 0.0)).rgb);
    float dy = luma(texture2D(_MainTex, uv + vec2(0.0, t.y)).rgb) - luma(texture2D(_MainTex, uv - vec2(0.0, t.y)).rgb);
    vec2 along = vec2(-dy, dx);
    float strength = length(along);
    if (strength < 0.05) { gl_FragColor = c; return; }
    along = along / strength * t;
    gl_FragColor = (c * 2.0 + texture2D(_MainTex, uv + along) + texture2D(_MainTex, uv - along)) * 0.25;""")]),
    shader("AntialiasSpan", "Anti-aliasing over a span: samples along the edge direction up to _SampleRadius texels, "
           "the direction damped by _SampleOffset. Pass 1 keeps the centre's brightness and takes only the colour.",
           [TEX, "_SampleOffset (\"Offset\", Float) = 0.2", "_SampleRadius (\"Radius\", Float) = 18"],
           [fragment_pass(MAIN + "\nuniform float _SampleOffset;\nuniform float _SampleRadius;", body) for body in ("""
    vec4 c = SPAN;
    gl_FragColor = c;""", """
    vec4 c = SPAN;
    vec4 centre = texture2D(_MainTex, uv);
    gl_FragColor = vec4(c.rgb * (luma(centre.rgb) + 0.001) / (luma(c.rgb) + 0.001), centre.a);""")]),
    shader("AntialiasSmooth", "Anti-aliasing by a 3 x 3 tent filter where the pixel's neighbourhood has contrast.",
           [TEX], [fragment_pass(MAIN, """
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
    gl_FragColor = mix(c, sum / 16.0, clamp((hi - lo) * 4.0, 0.0, 1.0));""")]),
    shader("AntialiasMasked", "Anti-aliasing in two steps: pass 0 marks edges in alpha, pass 1 blends marked pixels "
           "with their neighbours, pass 2 shows the marks.", [TEX], [
        fragment_pass(MAIN, """
    vec2 t = _MainTex_TexelSize.xy;
    vec4 c = texture2D(_MainTex, uv);
    float l = luma(c.rgb);
    float edge = abs(luma(texture2D(_MainTex, uv + vec2(t.x, 0.0)).rgb) - l) +
                 abs(luma(texture2D(_MainTex, uv - vec2(t.x, 0.0)).rgb) - l) +
                 abs(luma(texture2D(_MainTex, uv + vec2(0.0, t.y)).rgb) - l) +
                 abs(luma(texture2D(_MainTex, uv - vec2(0.0, t.y)).rgb) - l);
    gl_FragColor = vec4(c.rgb, clamp(edge, 0.0, 1.0));"""),
        fragment_pass(MAIN, """
    vec2 t = _MainTex_TexelSize.xy;
    vec4 c = texture2D(_MainTex, uv);
    vec4 around = (texture2D(_MainTex, uv + vec2(t.x, 0.0)) + texture2D(_MainTex, uv - vec2(t.x, 0.0)) +
                   texture2D(_MainTex, uv + vec2(0.0, t.y)) + texture2D(_MainTex, uv - vec2(0.0, t.y))) * 0.25;
    gl_FragColor = vec4(mix(c.rgb, around.rgb, c.a * 0.5), 1.0);"""),
        fragment_pass(MAIN, """
    float edge = texture2D(_MainTex, uv).a;
    gl_FragColor = vec4(edge, edge, edge, 1.0);""")]),

    # Edge detection over the camera's depth-and-normals texture.
    shader("EdgeDetect", "Edges where depth or normals change (pass 0: drawn over the image; pass 1: over the image "
           "faded to black by _EdgeParameter), in _EdgeColor; _Sensitivity is (depth, normals, 1, normals).",
           [TEX], [fragment_pass(MAIN + """
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform vec4 _EdgeColor;
uniform float _EdgeParameter;""", """
    float edge = EDGE;
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = mix(BACKGROUND, _EdgeColor, edge);""".replace("BACKGROUND", bg))
                for bg in ("c", "c * (1.0 - _EdgeParameter)")]),

    # Offset blur.
    shader("OffsetBlur", "A blur of five samples: the pixel and four at the offsets of _Intensity (x, y, x, y).",
           [TEX], [fragment_pass(MAIN + "\nuniform vec4 _Intensity;", """
    vec4 c = texture2D(_MainTex, uv);
    c += texture2D(_MainTex, uv + _Intensity.xy);
    c += texture2D(_MainTex, uv - _Intensity.xy);
    c += texture2D(_MainTex, uv + vec2(_Intensity.z, -_Intensity.w));
    c += texture2D(_MainTex, uv - vec2(_Intensity.z, -_Intensity.w));
    gl_FragColor = c * 0.2;""")]),

    # Bloom and flares.
    shader("BloomComposite", "The bloom's composite: pass 0 adds the bloom (scaled by _Intensity) to _ColorBuffer, pass "
           "1 screens it over, pass 2 down-samples with four taps.",
           [TEX, "_ColorBuffer (\"Image\", 2D) = \"black\" { }"], [
        fragment_pass(MAIN + "\nuniform sampler2D _ColorBuffer;\nuniform float _Intensity;", """
    gl_FragColor = texture2D(_ColorBuffer, uv) + texture2D(_MainTex, uv) * _Intensity;"""),
        fragment_pass(MAIN + "\nuniform sampler2D _ColorBuffer;\nuniform float _Intensity;", """
    vec4 image = texture2D(_ColorBuffer, uv);
    vec4 bloom = clamp(texture2D(_MainTex, uv) * _Intensity, 0.0, 1.0);
    gl_FragColor = 1.0 - (1.0 - image) * (1.0 - bloom);"""),
        fragment_pass(MAIN, """
    vec2 t = _MainTex_TexelSize.xy * 0.5;
    gl_FragColor = (texture2D(_MainTex, uv + t) + texture2D(_MainTex, uv - t) +
                    texture2D(_MainTex, uv + vec2(t.x, -t.y)) + texture2D(_MainTex, uv + vec2(-t.x, t.y))) * 0.25;""")]),
    shader("SeparableBlur", "One direction of a separable blur: seven taps along _BlurOffsets.xy (texture units).",
           [TEX], [fragment_pass(MAIN + "\nuniform vec4 _BlurOffsets;", """
    vec2 o = _BlurOffsets.xy;
    vec4 c = texture2D(_MainTex, uv) * 0.2;
    c += (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.17;
    c += (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.13;
    c += (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.1;
    gl_FragColor = c;""")]),
    shader("BloomAdd", "Adds the source, scaled by _Intensity, to what the target holds.", [TEX],
           [fragment_pass(MAIN + "\nuniform float _Intensity;", """
    gl_FragColor = texture2D(_MainTex, uv) * _Intensity;""", ADDITIVE)]),
    shader("BrightPass", "The bright parts: what exceeds _Threshold.x, scaled by _Threshold.y; _Weight moves from a "
           "per-channel cut (0) to a cut by brightness (1).", [TEX], [
        fragment_pass(MAIN + "\nuniform vec4 _Threshold;\nuniform float _Weight;", """
    vec4 c = texture2D(_MainTex, uv);
    vec3 channels = max(c.rgb - _Threshold.x, 0.0) * _Threshold.y;
    vec3 bright = c.rgb * clamp((luma(c.rgb) - _Threshold.x) * _Threshold.y, 0.0, 1.0);
    gl_FragColor = vec4(mix(channels, bright, _Weight), 1.0);""")]),
    shader("FlareGhosts", "Lens-flare ghosts: four copies of the source mirrored about the centre at four scales, "
           "tinted by _FlareColorA to _FlareColorD and added to the target.", [TEX], [
        fragment_pass(MAIN + "\nuniform vec4 _FlareColorA;\nuniform vec4 _FlareColorB;\nuniform vec4 _FlareColorC;"
                      "\nuniform vec4 _FlareColorD;", """
    vec2 p = uv - 0.5;
    vec4 c = texture2D(_MainTex, 0.5 - p * 0.5) * _FlareColorA;
    c += texture2D(_MainTex, 0.5 - p * 0.8) * _FlareColorB;
    c += texture2D(_MainTex, 0.5 - p * 1.2) * _FlareColorC;
    c += texture2D(_MainTex, 0.5 - p * 2.0) * _FlareColorD;
    gl_FragColor = c;""", ADDITIVE)]),
    shader("Vignette", "Darkens the source towards its corners by _Vignette (0 none, 1 black at the corners).", [TEX], [
        fragment_pass(MAIN + "\nuniform float _Vignette;", """
    vec2 p = (uv - 0.5) * 2.0;
    float fall = clamp(1.0 - dot(p, p) * 0.5, 0.0, 1.0);
    gl_FragColor = texture2D(_MainTex, uv) * mix(1.0, fall, _Vignette);""")]),
    shader("FlareStretch", "Streak flares: pass 0 copies, pass 1 stretches sideways over _Stretch steps of "
           "_BlurOffsets.x, pass 2 keeps what exceeds _Threshold.x (scaled by _Threshold.y), pass 3 tints by _Tint.",
           [TEX], [
        fragment_pass(MAIN, """
    gl_FragColor = texture2D(_MainTex, uv);"""),
        fragment_pass(MAIN + "\nuniform vec4 _BlurOffsets;\nuniform float _Stretch;", """
    vec2 o = vec2(_BlurOffsets.x * _Stretch, 0.0);
    vec4 c = texture2D(_MainTex, uv) * 0.3;
    c += (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2;
    c += (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.15;
    gl_FragColor = c;"""),
        fragment_pass(MAIN + "\nuniform vec4 _Threshold;", """
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(max(c.rgb - _Threshold.x, 0.0) * _Threshold.y, 1.0);"""),
        fragment_pass(MAIN + "\nuniform vec4 _Tint;", """
    gl_FragColor = texture2D(_MainTex, uv) * _Tint;""")]),

    # Blur-and-composite effects.
    shader("UnsharpComposite", "Local contrast: the image pushed away from its blurred copy (_BlurredTex) by _Intensity "
           "where the two differ by more than _Threshold.",
           [TEX, "_BlurredTex (\"Blurred\", 2D) = \"white\" { }"], [
        fragment_pass(MAIN + "\nuniform sampler2D _BlurredTex;\nuniform float _Intensity;\nuniform float _Threshold;", """
    vec4 c = texture2D(_MainTex, uv);
    vec4 blurred = texture2D(_BlurredTex, uv);
    vec4 away = c - blurred;
    float differs = step(_Threshold, abs(luma(away.rgb)));
    gl_FragColor = vec4(c.rgb + away.rgb * _Intensity * differs * 4.0, c.a);""")]),
    shader("DepthFetch", "The scene's linear depth (0 at the camera, 1 at the far plane) as a grey image.", [TEX], [
        fragment_pass(MAIN + "\nuniform highp sampler2D _CameraDepthTexture;\nuniform highp vec4 _ZBufferParams;", """
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    float depth = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
    gl_FragColor = vec4(depth, depth, depth, 1.0);""")]),
    shader("DepthCrease", "Crease shading: the image darkened where its depth (_DepthTex) lies behind the blurred depth "
           "(_BlurredDepthTex), by _Intensity.",
           [TEX, "_DepthTex (\"Depth\", 2D) = \"white\" { }", "_BlurredDepthTex (\"Blurred depth\", 2D) = \"white\" { }"], [
        fragment_pass(MAIN + "\nuniform sampler2D _DepthTex;\nuniform sampler2D _BlurredDepthTex;\nuniform float _Intensity;", """
    vec4 c = texture2D(_MainTex, uv);
    float depth = texture2D(_DepthTex, uv).r;
    float around = texture2D(_BlurredDepthTex, uv).r;
    float crease = clamp((depth - around) / max(depth, 0.01) * 12.0 * _Intensity, 0.0, 0.8);
    gl_FragColor = vec4(c.rgb * (1.0 - crease), c.a);""")]),
    shader("BlurPrepare", "The blur composite's preparation: pass 0 down-samples with four taps, pass 1 finishes the "
           "image by raising its saturation by _Weight.", [TEX], [
        fragment_pass(MAIN, """
    vec2 t = _MainTex_TexelSize.xy * 0.5;
    gl_FragColor = (texture2D(_MainTex, uv + t) + texture2D(_MainTex, uv - t) +
                    texture2D(_MainTex, uv + vec2(t.x, -t.y)) + texture2D(_MainTex, uv + vec2(-t.x, t.y))) * 0.25;"""),
        fragment_pass(MAIN + "\nuniform float _Weight;", """
    vec4 c = texture2D(_MainTex, uv);
    float l = luma(c.rgb);
    gl_FragColor = vec4(clamp(vec3(l) + (c.rgb - vec3(l)) * (1.0 + _Weight), 0.0, 1.0), c.a);""")]),
    shader("BlurCompositeMix", "A soft glow: what of the blurred copy (_BlurredTex) exceeds _Threshold added to the image "
           "by _Intensity.", [TEX, "_BlurredTex (\"Blurred\", 2D) = \"white\" { }"], [
        fragment_pass(MAIN + "\nuniform sampler2D _BlurredTex;\nuniform float _Intensity;\nuniform float _Threshold;", """
    vec4 c = texture2D(_MainTex, uv);
    vec4 blurred = texture2D(_BlurredTex, uv);
    gl_FragColor = vec4(c.rgb + max(blurred.rgb - _Threshold, 0.0) * _Intensity, c.a);""")]),

    # Focus blur: eight passes over the focus vector _Focus (near, focal point, far, scaled focus).
    shader("FocusBlur", "The focus blur: pass 0 marks the foreground (alpha 1 - its blur), 1 mixes the layer "
           "(_LayerTex) with the blurred background (_BackgroundTex) by the layer's alpha, 2 copies, 3 blurs the "
           "foreground, 4 shows the focus, 5 lays the blurred foreground over the image with the background's blur in "
           "alpha, 6 blurs the background, 7 spreads the foreground.",
           [TEX, "_LayerTex (\"Layer\", 2D) = \"white\" { }", "_BackgroundTex (\"Background\", 2D) = \"white\" { }"],
           [fragment_pass(MAIN + FOCUS_UNIFORMS, body) for body in FOCUS_BODIES]),

    # Light shafts: 0 screens the tinted shafts (_ColorBuffer times _ShaftColor) over the image, 1 blurs
    # radially towards the sun (_SunPosition.xy) by _BlurRadius, 2 masks the sky by depth, 3 by the
    # skybox image (_SkyboxTex); 4 adds the shafts.
    shader("LightShafts", "Light shafts: pass 0 screens the tinted shafts (_ColorBuffer x _ShaftColor) over the image, "
           "1 blurs radially towards the sun (_SunPosition.xy) in steps of _BlurRadius, 2 masks the sky by depth and "
           "3 by the skybox image (_SkyboxTex), both fading out _SunPosition.w away from the sun; 4 adds the shafts.",
           [TEX, "_ColorBuffer (\"Shafts\", 2D) = \"black\" { }", "_SkyboxTex (\"Skybox\", 2D) = \"black\" { }"],
           [fragment_pass(MAIN + SHAFT_UNIFORMS, body) for body in SHAFT_BODIES]),
    shader("ShaftsBorder", "Clears what it covers to transparent black: the light shafts' mask border.", [TEX],
           [fragment_pass(MAIN, """
    gl_FragColor = vec4(0.0);""")]),

    # Depth of field: the main material's twelve passes and the blur material's five.
    shader("DepthOfField", "Depth of field: alpha carries the blur amount. Pass 0 applies the background blur "
           "(_DefocusTex), 1 and 2 show the foreground's and the background's amounts, 3 and 5 write the background's "
           "and the foreground's amounts from depth and the focal curve (_CurveParams), 4 lays the blurred foreground "
           "(_ForegroundDefocusTex) over the image, 6 down-samples, 8 adds the bokeh sprites, 10 and 11 take the "
           "bokeh points out and keep them (_BokehThreshold); 7 and 9 copy.",
           [TEX, "_DefocusTex (\"Defocus\", 2D) = \"black\" { }", "_ForegroundDefocusTex (\"Foreground\", 2D) = \"black\" { }"],
           [fragment_pass(MAIN + DOF_UNIFORMS, body) if body else fragment_pass(MAIN, DOF_COPY, ADDITIVE)
            for body in DOF_BODIES]),
    shader("DepthOfFieldBlur", "The depth of field's blurs along _BlurOffsets: pass 0 the background (weighted by the "
           "blur amount in alpha), 1 and 2 the foreground, 3 mixes the low (_LowTex) and medium (_MediumTex) levels, "
           "4 the medium level.",
           [TEX, "_LowTex (\"Low\", 2D) = \"black\" { }", "_MediumTex (\"Medium\", 2D) = \"black\" { }"],
           [fragment_pass(MAIN + DOF_BLUR_UNIFORMS, body) for body in DOF_BLUR_BODIES]),

    shader("Bokeh", "The depth of field's bokeh sprites: one quad per pixel of the bokeh source (_SourceInfo), "
           "sized by its alpha and _BokehSize, drawing the sprite image in the pixel's colour by _Intensity, added.",
           [TEX, "_SourceInfo (\"Bokeh source\", 2D) = \"black\" { }"],
           [fragment_pass(MAIN + "\nuniform float _Intensity;", """
    gl_FragColor = texture2D(_MainTex, uv) * vec4(tint.rgb, 1.0) * _Intensity;""", ADDITIVE, BOKEH_VERTEX)]),

    # Distance fog: pass 0 by distance and height, pass 1 by distance, pass 2 by height.
    shader("DistanceFog", "Fog from the scene depth: each pixel's world position rebuilt from the camera position and "
           "its view ray; by distance beyond the start (_FogStart), thinning with height above _FogHeight.x, in _FogColor. "
           "Pass 0 uses both, pass 1 distance only, pass 2 height only; the sky (the far plane) stays clear.",
           [TEX, "_FogColor (\"Colour\", Color) = (0.5, 0.5, 0.5, 1)"], [
        fragment_pass(MAIN + """
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraPosition;
uniform vec4 _FogStart;
uniform vec4 _FogHeight;
uniform float _FogDensity;
uniform vec4 _FogColor;""", body, vertex=FOG_VERTEX) for body in [
            FOG_BODY.replace("AMOUNT", a) for a in (
                "byDistance * heightFall", "byDistance", "heightFall * 0.6")]]),

    # Colour grading.
    shader("CurveGrading", "Colour grading through the ramps of the three channel curves (_RgbRamp rows 0, 1, 2).",
           [TEX, "_RgbRamp (\"Ramps\", 2D) = \"white\" { }"], [
        fragment_pass(MAIN + "\nuniform sampler2D _RgbRamp;", """
    vec4 c = texture2D(_MainTex, uv);
    gl_FragColor = vec4(RAMPS(_RgbRamp), c.a);""")]),
    shader("CurveGradingDepth", "Colour grading by depth: the near curves (_RgbRamp) and the far curves (_DepthRgbRamp) "
           "mixed by the depth curve (_DepthRamp) at the pixel's depth.",
           [TEX, "_RgbRamp (\"Ramps\", 2D) = \"white\" { }", "_DepthRgbRamp (\"Depth ramps\", 2D) = \"white\" { }",
            "_DepthRamp (\"Depth curve\", 2D) = \"white\" { }"], [
        fragment_pass(MAIN + """
uniform sampler2D _RgbRamp;
uniform sampler2D _DepthRgbRamp;
uniform sampler2D _DepthRamp;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;""", """
    vec4 c = texture2D(_MainTex, uv);
    highp float z = texture2D(_CameraDepthTexture, uv).r;
    float depth = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
    float far = texture2D(_DepthRamp, vec2(depth, 0.5)).r;
    gl_FragColor = vec4(mix(RAMPS(_RgbRamp), RAMPS(_DepthRgbRamp), far), c.a);""")]),
    shader("SelectiveColor", "Moves colours near _FromColor towards _ToColor.",
           [TEX, "_FromColor (\"From\", Color) = (1, 1, 1, 1)", "_ToColor (\"To\", Color) = (1, 1, 1, 1)"], [
        fragment_pass(MAIN + "\nuniform vec4 _FromColor;\nuniform vec4 _ToColor;", """
    vec4 c = texture2D(_MainTex, uv);
    float near = 1.0 - clamp(distance(c.rgb, _FromColor.rgb) * 2.5, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb + (_ToColor.rgb - _FromColor.rgb) * near, c.a);""")]),
]

# The span sample of the anti-aliasing mode 3 and the edge measure of the edge detection.
SPAN = """span()"""
HELPERS = {
    "SPAN": """vec4 span() {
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
}""",
    "EDGE": """float edgeAt() {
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
}""",
    "RAMPS": """vec3 ramps(sampler2D ramp, vec3 c) {
    return vec3(texture2D(ramp, vec2(c.r, 0.125)).r, texture2D(ramp, vec2(c.g, 0.375)).r,
                texture2D(ramp, vec2(c.b, 0.625)).r);
}""",
}


def program(p):
    body = p["body"].replace("SPAN", "span()").replace("EDGE", "edgeAt()")
    helpers = [COMMON]
    if "span()" in body:
        helpers.append(HELPERS["SPAN"])
    if "edgeAt()" in body:
        helpers.append(HELPERS["EDGE"])
    if "RAMPS(" in body:
        helpers.append(HELPERS["RAMPS"])
        import re
        body = re.sub(r"RAMPS\((\w+)\)", r"ramps(\1, c.rgb)", body)
    varyings = "varying mediump vec2 uv;\n" + ("varying highp vec3 ray;\n" if "ray" in p["vertex"] else "")
    varyings += "varying mediump vec4 tint;\n" if "tint" in p["vertex"] else ""
    return ("!!GLES\n" + varyings + "#ifdef VERTEX\n" + p["vertex"] + "\n#endif\n#ifdef FRAGMENT\n"
            "precision mediump float;\n" + p["uniforms"] + "\n" + "\n".join(helpers) + "\nvoid main() {" + body +
            "\n}\n#endif\n")


def write(s):
    lines = ["// Written by GameData/Tools/make-effect-shaders.py: a camera effect's passes.",
             "// " + s["comment"], "Shader \"Hidden/Effects/%s\" {" % s["name"], "    Properties {"]
    lines += ["        " + prop for prop in s["properties"]]
    lines += ["    }", "    SubShader {"]
    for p in s["passes"]:
        lines += ["        Pass {", "            " + p["state"], "            Fog { Mode Off }",
                  "            Program \"vp\" {", "                SubProgram \"gles \" {",
                  "                    \"" + program(p) + "\"", "                }", "            }", "        }"]
    lines += ["    }", "    Fallback Off", "}", ""]
    path = os.path.join(OUT, s["name"] + ".shader")
    with open(path, "w") as f:
        f.write("\n".join(lines))
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    for s in SHADERS:
        write(s)
    print("wrote %d shaders into %s" % (len(SHADERS), os.path.normpath(OUT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
