// The built-in textures: each made by one recipe (a per-texel fill, then the upload) and bound to
// the device's built-in texture parameters.
#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture3D.h"

#include <cstring>
#include <string>

namespace
{
// Builds small textures on the CPU from fill functions and hands them to the device by parameter
// name. InitializeBuiltinTextures drives it: each texture goes through CreateBuiltinTexture, some
// are then clamped, and most are bound with BindBuiltinTexture. The pointers and ids that the
// getters return are kept in the globals here, which stay empty until that call and are emptied
// again by CleanupBuiltinTextures. The device and its capabilities must exist first, since the
// bindings and the volume, cube and 16-bit choices depend on them.
bool gInitialized = false;
PPtr<Texture2D> gWhiteTexture, gHaloTexture, gAttenuationTexture;
TextureID gBlackTextureID = 0;
// Indexed by texture dimension; 0 means that the dimension has no default.
TextureID gDefaultTextureIDs[6] = {};

// Writes the texel at (x, y) of a width x height texture.
typedef void (*TexelFill)(uint8_t* texel, int x, int y, int width, int height);

// The colour is a template argument because a TexelFill is a plain function pointer and has no
// room for a colour of its own.
template <uint8_t R, uint8_t G, uint8_t B, uint8_t A> void FillColor(uint8_t* texel, int, int, int, int)
{
    texel[0] = R;
    texel[1] = G;
    texel[2] = B;
    texel[3] = A;
}

void FillGrayRamp(uint8_t* texel, int x, int, int, int)
{
    // One value goes into all four channels. memset keeps the low byte of x, so a width of 256
    // gives 0 to 255 exactly once.
    std::memset(texel, x, 4);
}

void FillHalo(uint8_t* texel, int x, int y, int width, int height)
{
    // Offsets are scaled to half the size, so the centre is 0 and the left edge -1. In a 64 x 64
    // texture, x = 16 on row 32 gives dx = -0.5, d = 0.25 and the value 191.
    const float dx = (float)(x - width / 2) / (float)(width / 2);
    const float dy = (float)(y - height / 2) / (float)(height / 2);
    const float d = dx * dx + dy * dy;
    // Past the unit circle 1 - d is negative and must not reach the unsigned cast, so those texels
    // are set to 0.
    texel[0] = d > 1.0F ? 0 : (uint8_t)((1.0F - d) * 255.0F + 0.5F);
}

void FillAttenuation8(uint8_t* texel, int x, int, int width, int)
{
    // Texel x stands for t = x / width, so t = 1 itself is never stored. At x = 512 of 1024 the
    // curve gives 1 / 13.5, stored as 19.
    texel[0] = (uint8_t)(LightAttenuationCurve((float)x / (float)width) * 255.0F + 0.5F);
}

void FillAttenuation16(uint8_t* texel, int x, int, int width, int)
{
    // The same curve in finer steps: x = 512 of 1024 is stored as 4854 of 65535.
    const uint16_t value = (uint16_t)(LightAttenuationCurve((float)x / (float)width) * 65535.0F + 0.5F);
    std::memcpy(texel, &value, 2);
}

// Fills every texel of level 0 of every image, row by row from row 0.
void FillTexels(Texture2D& texture, int bytesPerTexel, TexelFill fill)
{
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    for (int image = 0; image < texture.GetImageCount(); ++image)
    {
        // Each image starts afresh at a multiple of the complete image size, because the running
        // pointer stops at the end of level 0. Within the level, rows must follow each other
        // without padding.
        uint8_t* texel = texture.GetRawImageData() + (size_t)image * texture.GetCompleteImageSize();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, texel += bytesPerTexel)
                fill(texel, x, y, width, height);
    }
}

// The recipe of every built-in texture: made in code, hidden and never saved, no anisotropy,
// filled, then uploaded (with its mip levels rebuilt when it has them).
template <class T>
T* CreateBuiltinTexture(T* texture, int width, int height, TextureFormat format, bool mipmap, TexelFill fill,
                        int bytesPerTexel, int depth = 1)
{
    // CleanupBuiltinTextures finds the textures by this flag, so it is set even when InitTexture
    // fails below.
    texture->SetHideFlags(kHideAndDontSave);
    // A failed InitTexture still returns the object, unfilled and not uploaded, so callers can use
    // the result without a null test.
    if (!texture->InitTexture(width, height, format, mipmap ? kTextureInitMipMap : 0, depth))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    FillTexels(*texture, bytesPerTexel, fill);
    // FillTexels writes level 0 alone, so the smaller levels have to be rebuilt from it.
    if (mipmap)
        texture->ApplyRebuildingMipmaps();
    else
        texture->ApplyKeepingMipmaps();
    return texture;
}

Texture2D* CreateBuiltinTexture2D(int width, int height, TextureFormat format, bool mipmap, TexelFill fill)
{
    return CreateBuiltinTexture(CreateTexture2DObject(), width, height, format, mipmap, fill,
                                GetBytesFromTextureFormat(format));
}

// The same stepping two bytes per texel, for a 16-bit fill.
Texture2D* CreateBuiltinTexture2D16(int width, int height, TextureFormat format, TexelFill fill)
{
    return CreateBuiltinTexture(CreateTexture2DObject(), width, height, format, false, fill, 2);
}

void SetClamped(Texture2D& texture)
{
    // The recipe has already uploaded the texture, so the new wrap mode has to be applied
    // separately.
    texture.GetSettings().m_WrapMode = kTexWrapClamp;
    texture.ApplySettings();
}

// The device's built-in texture parameter of that name takes the texture (joining its user list, so
// a change of the texture's UV scale reaches it), and its "_TexelSize" vector the texel size and
// device size.
void BindBuiltinTexture(const char* name, Texture2D& texture)
{
    GfxDevice* device = GetGfxDevicePtr();
    int textureIndex = 0, vectorIndex = 0;
    // Without a device, or for a name the device does not know, the texture stays unbound and no
    // error is raised.
    if (device == nullptr || !GetBuiltinTextureParamIndex(name, &textureIndex))
        return;
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    Vector4f texelSize;
    values.GetTexEnvParam(textureIndex).SetTextureFromObject(&texture, &texelSize);
    // The size vector is optional: for "white" the name looked up is "white_TexelSize", and when
    // there is none the texture stays bound without it.
    if (GetBuiltinVectorParamIndex((std::string(name) + "_TexelSize").c_str(), &vectorIndex))
        values.SetVectorParam(vectorIndex, texelSize);
}
} // namespace

float LightAttenuationCurve(float t)
{
    // Beyond the range the light is cut to 0; the fade below would turn negative there.
    if (t > 1.0F)
        return 0.0F;
    const float atten = 1.0F / (1.0F + 25.0F * t);
    if (t < 0.64F)
        return atten;
    // From 0.64 to 1 a linear fade brings the curve down to 0 at the full range. At t = 0.82 the
    // fade is 0.5, so 1 / 21.5 becomes about 0.023. At 0.64 the fade is 1, so the two parts join
    // without a step.
    return atten * (1.0F - (t - 0.64F) / 0.36F);
}

void InitializeBuiltinTextures()
{
    if (gInitialized)
        return;
    gInitialized = true;
    const GraphicsCaps& caps = GetGraphicsCaps();

    // Read as a normal with 2c - 1, this colour is flat: 127 / 255 gives about 0 for x and y, and
    // 255 gives 1 for z.
    Texture2D* bump = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, &FillColor<127, 127, 255, 127>);
    BindBuiltinTexture("bump", *bump);

    Texture2D* white = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, &FillColor<255, 255, 255, 255>);
    BindBuiltinTexture("white", *white);
    gWhiteTexture = white;

    // One texture serves all four names, and its id is kept for GetBlackTextureID.
    Texture2D* black = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, &FillColor<0, 0, 0, 0>);
    for (const char* name : {"black", "lightmap", "talmar_Lightmap", "talmar_LightmapInd"})
        BindBuiltinTexture(name, *black);
    gBlackTextureID = black->GetTextureID();

    // The one texture here made with mip levels; its alpha is 0.
    Texture2D* red = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, true, &FillColor<255, 0, 0, 0>);
    BindBuiltinTexture("red", *red);

    Texture2D* gray = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, &FillColor<127, 127, 127, 127>);
    BindBuiltinTexture("gray", *gray);
    BindBuiltinTexture("grey", *gray);

    Texture2D* ramp = CreateBuiltinTexture2D(256, 2, kTexFormatRGBA32, false, &FillGrayRamp);
    // Clamping keeps filtering at one end of the ramp from blending in the value of the other end.
    SetClamped(*ramp);
    BindBuiltinTexture("grayscaleRamp", *ramp);
    BindBuiltinTexture("greyscaleRamp", *ramp);

    Texture2D* halo = CreateBuiltinTexture2D(64, 64, kTexFormatAlpha8, false, &FillHalo);
    SetClamped(*halo);
    gHaloTexture = halo;

    // The 16-bit format is preferred because the far part of the curve is so dim that 8 bits leave
    // it few distinct steps.
    Texture2D* attenuation =
        caps.supportsTextureFormat[kTexFormatAlpha16]
            ? CreateBuiltinTexture2D16(1024, 1, kTexFormatAlpha16, &FillAttenuation16)
            : CreateBuiltinTexture2D(1024, 1, kTexFormatAlpha8, false, &FillAttenuation8);
    // With repeat wrapping, a lookup at t = 1 would come back to the bright start of the curve.
    SetClamped(*attenuation);
    gAttenuationTexture = attenuation;

    Texture2D* gray2D =
        CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, false, &FillColor<128, 128, 128, 128>);
    // One gray texture answers for both kTexDim2D and kTexDimAny.
    gDefaultTextureIDs[kTexDim2D] = gDefaultTextureIDs[kTexDimAny] = gray2D->GetTextureID();

    // Without volume textures or cube maps the entry keeps its 0, which callers must accept as no
    // texture.
    if (caps.has3DTextures)
    {
        Texture3D* volume = CreateBuiltinTexture(CreateTexture3DObject(), 1, 1, kTexFormatRGBA32, false,
                                                 &FillColor<128, 128, 128, 128>, 4, 1);
        gDefaultTextureIDs[kTexDim3D] = volume->GetTextureID();
    }
    if (caps.hasCubemaps)
    {
        // The last argument is the image count, one per face; FillTexels then fills all six.
        Cubemap* cube = CreateBuiltinTexture(CreateCubemapObject(), 1, 1, kTexFormatRGBA32, false,
                                             &FillColor<128, 128, 128, 128>, 4, 6);
        gDefaultTextureIDs[kTexDimCube] = cube->GetTextureID();
    }
}

Texture2D* GetBuiltinWhiteTexture()
{
    return gWhiteTexture;
}
Texture2D* GetBuiltinHaloTexture()
{
    return gHaloTexture;
}
Texture2D* GetBuiltinAttenuationTexture()
{
    return gAttenuationTexture;
}

TextureID GetDefaultTextureIDForDimension(int dimension)
{
    // The range test guards the array; a dimension outside 0 to 5 gets the same 0 as one without a
    // default.
    return dimension >= 0 && dimension < 6 ? gDefaultTextureIDs[dimension] : 0;
}

TextureID GetBlackTextureID()
{
    return gBlackTextureID;
}

void CleanupBuiltinTextures()
{
    std::vector<Texture2D*> textures;
    Object::FindObjectsOfType(&textures);
    // The textures are chosen by their hide flags, not from a list, so a built-in texture given
    // other flags would be left behind.
    for (Texture2D* texture : textures)
        if (texture->GetHideFlags() == kHideAndDontSave)
            DestroyObject(texture);
    // Pointers and ids are cleared so that the getters do not hand out destroyed textures.
    gWhiteTexture = gHaloTexture = gAttenuationTexture = nullptr;
    gBlackTextureID = 0;
    for (TextureID& id : gDefaultTextureIDs)
        id = 0;
    gInitialized = false;
}
