// The capability probes of the OpenGL ES 1.x and 2.0 devices: driver strings, limits, extensions,
// and trial framebuffers for the 16-bit render-texture formats.
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Platform/Device/GLFramebufferCalls.h"
#include "Platform/Device/Settings/SystemInfo.h"
#include "Runtime/GfxDevice/GLVertexArrayCalls.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace
{
// Enums of OpenGL ES 1.x and of extensions that the 2.0 header does not carry.
const GLenum kGLMaxTextureUnits = 0x84E2;
const GLenum kGLMaxTextureMaxAnisotropy = 0x84FF;

// The driver returns null when the query fails, for instance without a current context, so callers
// test the result before building a string from it.
const char* GLString(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

// Each string is read once and checked for null before it is stored, because a std::string must
// not be built from a null pointer. Later detection steps search the stored renderer string, so
// this has to run before them.
void ReadDriverStrings(GraphicsCaps& caps, const char* defaultRenderer, const char* defaultVendor,
                       const char* defaultVersion)
{
    const char* renderer = GLString(GL_RENDERER);
    const char* vendor = GLString(GL_VENDOR);
    const char* version = GLString(GL_VERSION);
    caps.rendererString = renderer ? renderer : defaultRenderer;
    caps.vendorString = vendor ? vendor : defaultVendor;
    caps.driverVersionString = version ? version : defaultVersion;
    caps.fixedVersionString = caps.driverVersionString;
    caps.vendorID = 0;
    caps.deviceID = 0;
    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.driverVersionString.c_str());
    const char* extensions = GLString(GL_EXTENSIONS);
    // The extension list goes in as an argument rather than as the format, so a percent sign in it
    // is printed as it stands.
    PrintConsole("%s\n", extensions ? extensions : "glGetString(GL_EXTENSIONS) - failure");
}

// The integer the query writes, or the fallback when the query leaves the value alone.
int GetInteger(GLenum name, int fallback)
{
    GLint value = fallback;
    glGetIntegerv(name, &value);
    return value;
}

bool HasEither(const char* a, const char* b)
{
    return HasGLExtension(a) || HasGLExtension(b);
}

void ReadAnisotropy(GraphicsCaps& caps)
{
    caps.hasAnisoFilter = HasGLExtension("GL_EXT_texture_filter_anisotropic");
    // The limit is asked for only when the extension is present, because the enum is invalid
    // without it and the query would raise a GL error. A level of 1 means no anisotropy.
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetInteger(kGLMaxTextureMaxAnisotropy, 1) : 1;
}

// Slots are indexed by texture format number, and each one follows from the extension that brings
// the format. A driver with only the DXT1 extension gets slot 10 true and slots 11 and 12 false.
void ReadCompressedTextureFormats(GraphicsCaps& caps)
{
    caps.supportsTextureFormat[5] = false; // ARGB32 has no GL upload format
    caps.supportsTextureFormat[8] = false;
    caps.supportsTextureFormat[9] = false;
    const bool s3tc = HasGLExtension("GL_EXT_texture_compression_s3tc");
    // The full S3TC extension includes DXT1, so either name is enough here, while the next two
    // formats need the full one.
    caps.supportsTextureFormat[10] = s3tc || HasGLExtension("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[11] = s3tc;
    caps.supportsTextureFormat[12] = s3tc;
    const bool pvrtc = HasGLExtension("GL_IMG_texture_compression_pvrtc");
    for (int format = 30; format <= 33; format++)
        caps.supportsTextureFormat[format] = pvrtc;
    caps.supportsTextureFormat[34] = HasGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    // Two extension names announce the same family, and either one turns on both formats.
    const bool atc = HasEither("GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc");
    caps.supportsTextureFormat[35] = atc;
    caps.supportsTextureFormat[36] = atc;
}

// Render-texture formats 4, 5 and 6 (RGB565, ARGB4444, ARGB1555): each is supported when an 8x8
// texture of it, with a 16-bit depth renderbuffer, makes a complete framebuffer. The bindings that
// were current are restored and every trial object is deleted.
void ProbeSixteenBitRenderTextures(GraphicsCaps& caps, bool oes)
{
    // The entry points are loaded at run time because framebuffer objects are an extension in
    // OpenGL ES 1.x and core in 2.0; the 1.x device passes true for `oes` and the 2.0 device
    // false.
    GLFramebufferCalls gl;
    if (!gl.LoadFramebufferCalls(oes))
    {
        // This return comes before any GL object is made or binding changed, so there is nothing
        // to restore.
        caps.supportsRenderTextureFormat[4] = caps.supportsRenderTextureFormat[5] =
            caps.supportsRenderTextureFormat[6] = false;
        return;
    }
    // The current bindings are read rather than assumed to be 0, since on some platforms the
    // window itself is drawn through a framebuffer object with a nonzero name. A query that fails
    // leaves 0, the default object.
    GLint oldFramebuffer = 0, oldRenderbuffer = 0, oldTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);

    GLuint framebuffer = 0, depth = 0;
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.genRenderbuffers(1, &depth);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depth);
    // The depth storage has the same 8x8 size as the trial textures, because OpenGL ES 2.0 calls a
    // framebuffer incomplete when its attachments differ in size.
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    struct Trial
    {
        int renderTextureFormat;
        GLenum format;
        GLenum type;
    };
    // The first number of each row is the slot in the caps table, and the other two describe the
    // pixel layout to try. Adding a row also means enlarging the texture array and the loop count,
    // both fixed at 3.
    const Trial trials[] = {
        {4, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {5, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {6, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    };
    GLuint textures[3] = {};
    glGenTextures(3, textures);
    for (int i = 0; i < 3; i++)
    {
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        // OpenGL ES wants the internal format equal to the pixel format, so one field serves both
        // and the type selects the 16-bit layout. The null pointer allocates storage without
        // uploading pixels.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(trials[i].format), 8, 8, 0, trials[i].format, trials[i].type,
                     nullptr);
        // The default minification filter reads mipmaps, and with only level 0 present the texture
        // would count as incomplete, so a filter without mipmaps is set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Each round replaces the colour attachment and keeps the depth buffer, so only the colour
        // format changes between checks.
        gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[i], 0);
        // The slot comes from the table and not from the loop counter: round 0 writes slot 4,
        // round 1 slot 5 and round 2 slot 6.
        caps.supportsRenderTextureFormat[trials[i].renderTextureFormat] =
            gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // Detaching acts on the framebuffer currently bound, so it has to happen before the old one is
    // bound again.
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFramebuffer));
    gl.bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRenderbuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
    glDeleteTextures(3, textures);
    gl.deleteRenderbuffers(1, &depth);
    gl.deleteFramebuffers(1, &framebuffer);
}
// Vertex-array objects are usable when the driver names the extension and an object can really be made
// and bound: some drivers name the extension in an OpenGL ES 1.1 context whose calls all fail.
bool HasWorkingVertexArrayObjects()
{
    GLVertexArrayCalls gl;
    // The extension name is tested first, so the entry points are loaded only when the driver
    // claims to have them.
    if (!HasGLExtension("GL_OES_vertex_array_object") || !gl.LoadVertexArrayCalls())
        return false;
    // Errors left by earlier queries, such as an enum the driver does not know, are drained first;
    // otherwise the check below would blame them on the vertex-array calls.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // Starting from 0 lets a generate call that fails and writes nothing be recognised afterwards.
    GLuint vertexArray = 0;
    gl.genVertexArrays(1, &vertexArray);
    gl.bindVertexArray(vertexArray);
    // Binding 0 again keeps later array set-up out of the trial object.
    gl.bindVertexArray(0);
    const bool works = vertexArray != 0 && glGetError() == GL_NO_ERROR;
    if (vertexArray)
        gl.deleteVertexArrays(1, &vertexArray);
    // Errors raised by the trial itself are removed too, so that they do not surface in a later,
    // unrelated check.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    return works;
}
} // namespace

// Fills the record for the fixed-function device: constants for features it does without, driver
// limits with fallbacks, and extension tests for the rest. A GL context must be current, since
// nearly every step asks the driver.
void DetectGLESCaps(GraphicsCaps& caps)
{
    ReadDriverStrings(caps, "OpenGLES", "POWERVR", "MBXlite");
    caps.shaderLevel = 6;
    caps.videoMemoryMB = 24.0F;
    caps.maxLights = 8;
    ReadAnisotropy(caps);
    caps.maxTexImageUnits = 0;
    caps.maxTexCoords = 2;
    // The limit is kept between 1 and 8: a driver that reports 2 gives 2, one that reports 16
    // gives 8, and a failed query gives the fallback of 2.
    caps.maxTexUnits = std::clamp(GetInteger(kGLMaxTextureUnits, 2), 1, 8);
    caps.maxTextureSize = GetInteger(GL_MAX_TEXTURE_SIZE, 1024);
    // The largest renderbuffer size serves as the limit for render textures; where the driver does
    // not know the enum, 1024 remains.
    caps.maxRenderTextureSize = GetInteger(GL_MAX_RENDERBUFFER_SIZE, 1024);
    caps.maxCubeMapSize = 0;
    caps.hasMipLevelBias = HasGLExtension("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = HasGLExtension("GL_APPLE_texture_max_level");
    caps.hasVertexPrograms = caps.hasFragmentPrograms = caps.hasMultiSample = caps.hasSeparateAlphaBlend = false;
    caps.hasRuntimeTextureCompression = caps.hasRenderTextureMipMaps = false;
    caps.hasCubemaps = caps.has3DTextures = false;
    caps.hasBlendSquare = true;
    // The levels are tested in rising order so that the later, fuller one wins: a driver naming
    // both kinds of extension ends at 2, one with only a limited kind at 1.
    caps.npot = 0;
    if (HasEither("GL_APPLE_texture_2D_limited_npot", "GL_IMG_texture_npot"))
        caps.npot = 1;
    if (HasEither("GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"))
        caps.npot = 2;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = caps.hasStencil = caps.hasNativeDepthTexture = caps.hasStencilInDepthTexture = false;
    caps.hasNativeShadowMap = caps.hasTwoSidedStencil = caps.useRGBMLightmapPasses = caps.swizzleVertexColors = false;
    ReadCompressedTextureFormats(caps);
    caps.supportsRenderTextureFormat[0] = true;
    caps.supportsRenderTextureFormat[1] = caps.supportsRenderTextureFormat[2] = caps.supportsRenderTextureFormat[3] =
        false;
    ProbeSixteenBitRenderTextures(caps, true);
    caps.gles.hasVertexArrayObject = HasWorkingVertexArrayObjects();
    caps.gles.hasDepth24 = HasGLExtension("GL_OES_depth24");
    // The search is case-sensitive and looks at the renderer alone, so the fallback renderer
    // "OpenGLES" gives false even though the fallback vendor is "POWERVR".
    caps.gles.isPowerVR = caps.rendererString.find("PowerVR") != std::string::npos;
}

// Follows the same path as the 1.x detection but treats shaders, cube maps and separate alpha
// blending as given, since OpenGL ES 2.0 has them in its core.
void DetectGLES20Caps(GraphicsCaps& caps)
{
    ReadDriverStrings(caps, "OpenGLES2.0", "POWERVR", "OpenGL ES 2.0");
    caps.shaderLevel = 30;
    caps.videoMemoryMB = 24.0F;
    caps.maxLights = 4;
    ReadAnisotropy(caps);
    // One number serves all three unit limits: a driver reporting 32 combined units gives 8.
    const int units = std::clamp(GetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8), 1, 8);
    caps.maxTexImageUnits = caps.maxTexCoords = caps.maxTexUnits = units;
    // For this and the next two limits the fallback is the value already in the record, so the
    // caller has to hand in sensible sizes for the case where a query fails.
    caps.maxTextureSize = GetInteger(GL_MAX_TEXTURE_SIZE, caps.maxTextureSize);
    caps.maxCubeMapSize = GetInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE, caps.maxCubeMapSize);
    caps.maxRenderTextureSize = GetInteger(GL_MAX_RENDERBUFFER_SIZE, caps.maxRenderTextureSize);
    caps.hasMipLevelBias = HasGLExtension("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = HasGLExtension("GL_APPLE_texture_max_level");
    caps.hasMultiSample = HasGLExtension("GL_APPLE_framebuffer_multisample");
    caps.hasVertexPrograms = caps.hasFragmentPrograms = caps.hasBlendSquare = caps.hasSeparateAlphaBlend = true;
    caps.hasRuntimeTextureCompression = caps.hasRenderTextureMipMaps = false;
    ReadCompressedTextureFormats(caps);
    const bool depthTexture = HasEither("GL_OES_depth_texture", "GL_GOOGLE_depth_texture");
    caps.supportsRenderTextureFormat[0] = true;
    caps.supportsRenderTextureFormat[1] = depthTexture;
    caps.supportsRenderTextureFormat[2] = false;
    ProbeSixteenBitRenderTextures(caps, false);
    caps.hasCubemaps = true;
    caps.has3DTextures = false;
    // OpenGL ES 2.0 itself allows other than power-of-two sizes with clamping and without mipmaps,
    // so the level never falls below 1 here.
    caps.npot = HasEither("GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two") ? 2 : 1;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.hasStencil = caps.hasTwoSidedStencil = HasGLExtension("GL_OES_packed_depth_stencil");
    caps.hasNativeDepthTexture = depthTexture;
    // Needs both extensions, and reads the two fields set just above, so it must stay after them.
    caps.hasStencilInDepthTexture = caps.hasNativeDepthTexture && caps.hasStencil;
    caps.useRGBMLightmapPasses = caps.swizzleVertexColors = false;
    caps.noFullscreen = caps.noRenderToCubemap = caps.noSharedDepthStencil = caps.noBatchingWithTangents = false;
    caps.gles20.hasGLSL = true;
    caps.gles20.maxAttributes = GetInteger(GL_MAX_VERTEX_ATTRIBS, 16);
    caps.gles20.hasDepth24 = HasGLExtension("GL_OES_depth24");
    caps.gles20.hasVertexArrayObject = HasWorkingVertexArrayObjects();
    caps.gles20.hasMapBuffer = HasGLExtension("GL_OES_mapbuffer");
    caps.gles20.forceColorMaskOnBlend = GetDeviceGeneration() == 10;
    caps.gles20.isPowerVR = caps.rendererString.find("PowerVR") != std::string::npos;
}
