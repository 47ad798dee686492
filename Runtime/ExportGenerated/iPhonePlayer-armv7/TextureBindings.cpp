// The texture binding group: the internal calls of Texture, Texture2D, Cubemap and RenderTexture:
// creation from scripts, sampling settings, pixels of readable textures, images in and out, atlases,
// screen reads, render-texture descriptions and the pool of temporary render textures.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TextureBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/PackTextures.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/object.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace
{
// ---- Checks shared by the pixel calls. ----

// Raises the readable message when scripts may not touch the texture's memory; false then.
bool CheckReadable(Texture2D& texture)
{
    // Callers test the result and leave with a default value or without writing, so no pixel call
    // goes on with a texture that fails here.
    if (texture.GetIsReadable())
        return true;
    RaiseTalmarExceptionFormat("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                               "can make the texture readable in the Texture Import Settings.",
                               texture.GetName());
    return false;
}

// The readable check, then the read permission of downloaded pixels; false after raising.
bool CheckReadableAndAllowed(Texture2D& texture)
{
    // The readable check comes first, so a texture that fails both raises the import-settings
    // message and the permission is not looked at. Calls that hand pixels to scripts use this
    // pair; calls that write use CheckReadable alone.
    if (!CheckReadable(texture))
        return false;
    if (texture.GetReadAllowed())
        return true;
    RaiseSecurityExceptionFormat("No read access to the texture data: %s", texture.GetName());
    return false;
}

// One side of mip level m: max(1, side >> m), the shift capped at 31 (a negative level counts as 0).
int MipLevelSide(int side, int mipLevel)
{
    // The cap matters because shifting a 32-bit int by 32 or more is undefined in C++, and the
    // level comes straight from the script.
    const int shift = std::min(std::max(mipLevel, 0), 31);
    // A 256-pixel side gives 32 at level 3 (256 >> 3). At level 9 the shift gives 0, which the
    // lower bound turns into 1, so the short side of a non-square texture stays at 1 while the
    // long side goes on halving.
    return std::max(1, side >> shift);
}

// Null when the cached Color class is not there; GetPixelBlock then skips the read and returns
// that null to the script.
MonoArray* NewColorArray(size_t count)
{
    MonoClass* colorClass = GetMonoCommonClasses().color;
    return colorClass != nullptr ? NewManagedArray(colorClass, count) : nullptr;
}

// The element size passed to ManagedArrayData must match the script's Color. A null array gives a
// null pointer here, which the SetPixels calls pass on together with the array's length.
ColorRGBAf* ColorData(MonoArray* colors)
{
    return colors != nullptr ? static_cast<ColorRGBAf*>(ManagedArrayData(colors, sizeof(ColorRGBAf))) : nullptr;
}

// Binds a texture made by a script's constructor, then awakes it; a failed initialisation destroys
// it first and raises, so no object is left behind.
template <class T> void BindCreatedTexture(MonoObject* self, T* texture, bool initialised)
{
    if (!initialised)
    {
        DestroyObject(texture);
        RaiseTalmarExceptionFormat("Failed to create texture because of invalid parameters.");
        return;
    }
    CreateManagedWrapper(self, texture);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// ---- Texture. ----

int Texture_Internal_GetWidth(MonoObject* self)
{
    // This is the data size, the same one the pixel calls use to work out mip sides. With no
    // native texture the result is 0.
    Texture* texture = GraphicsSelf<Texture>(self);
    return texture != nullptr ? texture->GetDataWidth() : 0;
}

int Texture_Internal_GetHeight(MonoObject* self)
{
    Texture* texture = GraphicsSelf<Texture>(self);
    return texture != nullptr ? texture->GetDataHeight() : 0;
}

// The result goes out through a pointer; with no native texture, *out is not written and keeps
// what the caller put there.
void Texture_Internal_GetTexelSize(MonoObject* self, Vector2f* out)
{
    if (Texture* texture = GraphicsSelf<Texture>(self))
        *out = Vector2f(texture->GetTexelSizeX(), texture->GetTexelSizeY());
}

int Texture_GetNativeTextureID(MonoObject* self)
{
    Texture* texture = GraphicsSelf<Texture>(self);
    return texture != nullptr ? texture->GetTextureID() : 0;
}

// Makes one getter and setter pair per setting, named after the script property: filterMode gives
// Texture_get_filterMode and Texture_set_filterMode, which the table below registers. Type() is
// zero, so a getter without a native texture returns 0 or 0.0, and a setter then does nothing.
#define TALMAR_TEXTURE_SETTING(Name, Type, Get, Set)                                                                   \
    Type Texture_get_##Name(MonoObject* self)                                                                          \
    {                                                                                                                  \
        Texture* texture = GraphicsSelf<Texture>(self);                                                                \
        return texture != nullptr ? texture->Get() : Type();                                                           \
    }                                                                                                                  \
    void Texture_set_##Name(MonoObject* self, Type value)                                                              \
    {                                                                                                                  \
        if (Texture* texture = GraphicsSelf<Texture>(self))                                                            \
            texture->Set(value);                                                                                       \
    }
// The values pass through as plain ints or floats, with no range check at this level; any limit
// has to come from the Texture setters themselves.
TALMAR_TEXTURE_SETTING(filterMode, int, GetFilterMode, SetFilterMode)
TALMAR_TEXTURE_SETTING(anisoLevel, int, GetAnisoLevel, SetAnisoLevel)
TALMAR_TEXTURE_SETTING(mipMapBias, float, GetMipMapBias, SetMipMapBias)
TALMAR_TEXTURE_SETTING(wrapMode, int, GetWrapMode, SetWrapMode)
#undef TALMAR_TEXTURE_SETTING

// The process-wide getters and the anisotropic setter are registered as Texture's own functions.
void Texture_set_masterTextureLimit(int limit)
{
    // This wrapper exists for the second argument. The script passes only the limit, so
    // registering the two-parameter function directly would leave its second parameter unset by
    // the call.
    Texture::SetMasterTextureLimit(limit, true);
}

// ---- Texture2D. ----

void Texture2D_Internal_Create(MonoObject* self, int width, int height, int format, ManagedBool mipmap)
{
    // Reset runs before InitTexture, so the size, format and mip settings from the script are
    // applied on top of the defaults. The last argument is the image count: 1 here, 6 for a
    // cubemap.
    Texture2D* texture = NewObject<Texture2D>();
    texture->Reset();
    const bool initialised =
        texture->InitTexture(width, height, (TextureFormat)format, mipmap != 0 ? kTextureInitMipMap : 0, 1);
    // The result is not tested here: BindCreatedTexture handles both outcomes, and after a failure
    // the native texture is already destroyed, so it must not be used past this call.
    BindCreatedTexture(self, texture, initialised);
}

int Texture2D_get_format(MonoObject* self)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    return texture != nullptr ? (int)texture->GetTextureFormat() : 0;
}

int Texture2D_get_mipmapCount(MonoObject* self)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    return texture != nullptr ? texture->CountMipmaps() : 0;
}

// Opaque white is the fallback when the texture is missing or a check fails, because the return
// type has no way to say "nothing". The first argument of the native call is the image index,
// which is 0 for a Texture2D.
ColorRGBAf Texture2D_GetPixel(MonoObject* self, int x, int y)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadableAndAllowed(*texture))
        return ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    return texture->GetPixel(0, x, y);
}

// Same checks and same white fallback as GetPixel; only the coordinates differ, being floats
// passed on unchanged to the filtered lookup.
ColorRGBAf Texture2D_GetPixelBilinear(MonoObject* self, float u, float v)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadableAndAllowed(*texture))
        return ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    return texture->GetPixelBilinear(0, u, v);
}

// The colour arrives by pointer, whereas GetPixel returns it by value. As a write, it asks for no
// read permission.
void Texture2D_INTERNAL_CALL_SetPixel(MonoObject* self, int x, int y, const ColorRGBAf* color)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture != nullptr && CheckReadable(*texture))
        texture->SetPixel(0, x, y, *color);
}

// A block of image imageIndex as a new Color array; null when the block's pixel count does not fit
// 32 bits (or a side is negative), nothing read then.
MonoArray* GetPixelBlock(Texture2D& texture, int x, int y, int blockWidth, int blockHeight, int mipLevel,
                         int imageIndex)
{
    // Both sides are widened before the multiplication. A 65536 by 65536 block would wrap to 0 in
    // 32 bits and look empty; in 64 bits it is 4294967296, above INT_MAX, and is refused.
    const int64_t count = (int64_t)blockWidth * (int64_t)blockHeight;
    // The signs are tested separately from the product, since two negative sides, such as -2 and
    // -3, multiply to a harmless-looking 6.
    if (blockWidth < 0 || blockHeight < 0 || count > INT_MAX)
        return nullptr;
    MonoArray* colors = NewColorArray((size_t)count);
    // A block with a zero side skips the read but still returns an empty array, so a script can
    // tell an empty block from a refused one, which is null. The position x, y is passed on
    // without a check here.
    if (colors != nullptr && count > 0)
        texture.GetPixels(x, y, blockWidth, blockHeight, mipLevel, ColorData(colors), imageIndex);
    return colors;
}

// Null comes back for a missing texture, a failed check or a block that GetPixelBlock refuses, so
// a caller cannot tell these apart by the result alone.
MonoArray* Texture2D_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, int mipLevel)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadableAndAllowed(*texture))
        return nullptr;
    return GetPixelBlock(*texture, x, y, blockWidth, blockHeight, mipLevel, 0);
}

void Texture2D_SetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, MonoArray* colors,
                         int mipLevel)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadable(*texture))
        return;
    // The colour count travels with the pointer because a raw pointer carries no length, and the
    // block size comes from separate script arguments that need not agree with the array.
    texture->SetPixels(x, y, blockWidth, blockHeight, (int)ManagedArrayLength(colors), ColorData(colors), mipLevel, 0);
}

MonoArray* Texture2D_GetPixels32(MonoObject* self, int mipLevel)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadableAndAllowed(*texture))
        return nullptr;
    // Looked up before the array is made, since without the element class there is nothing to
    // allocate.
    MonoClass* color32Class = GetMonoCommonClasses().color32;
    if (color32Class == nullptr)
        return nullptr;
    // Each side is reduced and clamped on its own. A 256 by 64 texture at level 7 has sides 2 and
    // 1, so the array gets 2 colours.
    const size_t count = (size_t)MipLevelSide(texture->GetDataWidth(), mipLevel) *
                         (size_t)MipLevelSide(texture->GetDataHeight(), mipLevel);
    MonoArray* colors = NewManagedArray(color32Class, count);
    // GetPixels32 receives only a pointer, no length, so the array must hold the whole level
    // before this call. Any change to how count is worked out has to keep matching the size the
    // native side writes.
    texture->GetPixels32(mipLevel, static_cast<ColorRGBA32*>(ManagedArrayData(colors, sizeof(ColorRGBA32))));
    return colors;
}

void Texture2D_SetPixels32(MonoObject* self, MonoArray* colors, int mipLevel)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadable(*texture))
        return;
    ImageReference level;
    // The needed size is taken from this image reference and not from MipLevelSide, so the check
    // below uses the dimensions of the very image that will be written. On failure the call
    // reports an error and changes no pixels.
    if (!texture->GetImageReference(&level, 0, mipLevel))
    {
        GraphicsCallError("SetPixels32 failed: the texture has no uncompressed data at that mip level");
        return;
    }
    // The array is never read past its end: a short one is refused.
    const size_t needed = (size_t)level.GetWidth() * (size_t)level.GetHeight();
    // A 64 by 32 level needs 2048 colours. An array of 2047 is refused as a whole, with no partial
    // write; a longer one is accepted and the extra colours are ignored.
    const size_t given = ManagedArrayLength(colors);
    if (given < needed)
    {
        GraphicsCallError(FormatString("SetPixels32 called with %d colors, but mip level %d of texture '%s' needs %d",
                                       (int)given, mipLevel, texture->GetName(), (int)needed));
        return;
    }
    // Describes the script's array as an image of the same size as the level, 4 bytes per Color32
    // and no padding between rows: a 64-pixel row is 256 bytes. The row length must stay in step
    // with the element size.
    const ImageReference source(level.GetWidth(), level.GetHeight(), level.GetWidth() * 4, kTexFormatRGBA32,
                                ManagedArrayData(colors, sizeof(ColorRGBA32)));
    level.BlitImage(source);
}

// The flags arrive as ManagedBool integers and are compared with 0, so any non-zero value counts
// as true. A texture that is not readable raises and is not applied.
void Texture2D_Apply(MonoObject* self, ManagedBool updateMipmaps, ManagedBool makeNoLongerReadable)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture != nullptr && CheckReadable(*texture))
        texture->Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

ManagedBool Texture2D_INTERNAL_CALL_Resize(MonoObject* self, int width, int height, int format, ManagedBool mipmap)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    return texture != nullptr && texture->Resize(width, height, (TextureFormat)format, mipmap != 0);
}

// Changes only the size: the format and whether there are mipmaps are read from the texture as it
// stands and passed back in. The result is 0 when the texture is missing or not readable.
ManagedBool Texture2D_Internal_ResizeWH(MonoObject* self, int width, int height)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadable(*texture))
        return 0;
    return texture->Resize(width, height, texture->GetTextureFormat(), texture->HasMipMap());
}

// The parameter is unnamed because its value is not used, but it must stay in the signature to
// match the script's call. The lookup stays too, with its result dropped, so that a call on a
// missing texture still raises.
void Texture2D_INTERNAL_CALL_Compress(MonoObject* self, ManagedBool)
{
    // No device of this platform compresses at run time.
    GraphicsSelf<Texture2D>(self);
}

void Texture2D_INTERNAL_CALL_ReadPixels(MonoObject* self, const Rectf* source, int destX, int destY,
                                        ManagedBool recalculateMipMaps)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadable(*texture))
        return;
    // This permission is a static state of the class and not of this texture, and it is asked only
    // after the texture itself has passed the readable check.
    if (!Texture2D::IsScreenReadbackAllowed())
    {
        RaiseSecurityExceptionFormat("Reading from the screen is not allowed when you have used a downloaded texture "
                                     "without proper crossdomain.xml authorization");
        return;
    }
    // Without a device the target counts as not flipped, so the null test guards the query and
    // does not stop the read.
    GfxDevice* device = GetGfxDevicePtr();
    const bool flipped = device != nullptr && device->GetRenderTargetFlip();
    // The width and height are cut towards zero, so 99.9 reads 99 pixels, while the corner stays
    // in floats. The leading 0 is the image index.
    texture->ReadPixels(0, source->x, source->y, (int)source->width, (int)source->height, destX, destY, flipped,
                        recalculateMipMaps != 0);
}

ManagedBool Texture2D_LoadImage(MonoObject* self, MonoArray* data)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr)
        return 0;
    // The format is read before the load, so the compression choice below depends on what the
    // texture was when the script made the call.
    const TextureFormat format = texture->GetTextureFormat();
    const int compression = (format == 10 || format == 11 || format == 12) ? 2 : 0;
    const size_t length = ManagedArrayLength(data);
    // An empty array is passed as a null pointer with length 0, so no data address is taken from
    // it; the loader's answer is returned to the script as it is.
    return LoadMemoryBufferIntoTexture(*texture, length > 0 ? ManagedArrayData(data, 1) : nullptr, length,
                                       compression);
}

// Encoding exposes the pixels just as GetPixels does, so it needs both checks. Null also comes
// back when the encoder reports failure.
MonoArray* Texture2D_EncodeToPNG(MonoObject* self)
{
    Texture2D* texture = GraphicsSelf<Texture2D>(self);
    if (texture == nullptr || !CheckReadableAndAllowed(*texture))
        return nullptr;
    std::vector<uint8_t> bytes;
    if (!texture->EncodeToPNG(bytes))
        return nullptr;
    // The encoded bytes live in a local vector that is freed on return, so the script has to
    // receive a managed array of its own.
    return NewManagedArrayFromBuffer(bytes.data(), (int)bytes.size(), GetMonoCommonClasses().systemByte);
}

// The atlas is checked first, so a missing one raises before any input is looked at.
MonoArray* Texture2D_PackTextures(MonoObject* self, MonoArray* textures, int padding, int maximumAtlasSize,
                                  ManagedBool makeNoLongerReadable)
{
    Texture2D* atlas = GraphicsSelf<Texture2D>(self);
    if (atlas == nullptr)
        return nullptr;
    const size_t count = ManagedArrayLength(textures);
    // One slot per script element, null to begin with. The slots keep the script's order, so the
    // lengths of the inputs and of the returned rects agree even when some textures cannot be
    // used.
    std::vector<Texture2D*> inputs(count, nullptr);
    for (size_t i = 0; i < count; i++)
    {
        // A missing element becomes null without raising, unlike the atlas itself.
        Texture2D* input = ManagedObjectToNative<Texture2D>(ManagedArrayObjectElement(textures, i));
        if (input != nullptr && !input->GetIsReadable())
        {
            // An unreadable input is reported and its slot cleared, but the loop goes on: every
            // such texture gets its own message, and packing still runs with the remaining ones.
            GraphicsCallError("Texture atlas needs textures to have Readable flag set!");
            input = nullptr;
        }
        inputs[i] = input;
    }
    MonoClass* rectClass = GetMonoCommonClasses().rect;
    if (rectClass == nullptr)
        return nullptr;
    // Made before packing because PackTextures writes the rectangles straight into this array's
    // memory, one Rectf per input slot.
    MonoArray* rects = NewManagedArray(rectClass, count);
    const bool packed = PackTextures(*atlas, maximumAtlasSize, (int)count, inputs.data(),
                                     static_cast<Rectf*>(ManagedArrayData(rects, sizeof(Rectf))), padding, true,
                                     makeNoLongerReadable != 0);
    // On failure the script gets null and not the array, whose contents would mean nothing without
    // a finished atlas.
    return packed ? rects : nullptr;
}

// ---- Cubemap. ----

void Cubemap_Internal_Create(MonoObject* self, int size, int format, ManagedBool mipmap)
{
    // A cubemap takes one size for both sides, so its faces are square, and asks for 6 images, one
    // per face. The later calls rely on this when they work out a level's height from the width
    // alone.
    Cubemap* cubemap = NewObject<Cubemap>();
    cubemap->Reset();
    const bool initialised =
        cubemap->InitTexture(size, size, (TextureFormat)format, mipmap != 0 ? kTextureInitMipMap : 0, 6);
    BindCreatedTexture(self, cubemap, initialised);
}

int Cubemap_get_format(MonoObject* self)
{
    Cubemap* cubemap = GraphicsSelf<Cubemap>(self);
    return cubemap != nullptr ? (int)cubemap->GetTextureFormat() : 0;
}

// Cube faces are read under the same readable and permission checks as a Texture2D's pixels.
ColorRGBAf Cubemap_GetPixel(MonoObject* self, int face, int x, int y)
{
    Cubemap* cubemap = GraphicsSelf<Cubemap>(self);
    if (cubemap == nullptr || !CheckReadableAndAllowed(*cubemap))
        return ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    // The face is passed where a Texture2D passes the image index 0: faces are simply numbered
    // images.
    return cubemap->GetPixel(face, x, y);
}

// Writes need only the readable check: a downloaded face may be written without read permission.
void Cubemap_INTERNAL_CALL_SetPixel(MonoObject* self, int face, int x, int y, const ColorRGBAf* color)
{
    Cubemap* cubemap = GraphicsSelf<Cubemap>(self);
    if (cubemap != nullptr && CheckReadable(*cubemap))
        cubemap->SetPixel(face, x, y, *color);
}

MonoArray* Cubemap_GetPixels(MonoObject* self, int face, int mipLevel)
{
    Cubemap* cubemap = GraphicsSelf<Cubemap>(self);
    if (cubemap == nullptr || !CheckReadableAndAllowed(*cubemap))
        return nullptr;
    // A face of 256 has a side of 64 at level 2, so the block read from corner 0, 0 holds 4096
    // colours.
    const int side = MipLevelSide(cubemap->GetDataWidth(), mipLevel);
    return GetPixelBlock(*cubemap, 0, 0, side, side, mipLevel, face);
}

// Writes a whole level of one face at a time; unlike Texture2D_SetPixels there is no block
// position or size to give.
void Cubemap_SetPixels(MonoObject* self, MonoArray* colors, int face, int mipLevel)
{
    Cubemap* cubemap = GraphicsSelf<Cubemap>(self);
    if (cubemap == nullptr || !CheckReadable(*cubemap))
        return;
    const int side = MipLevelSide(cubemap->GetDataWidth(), mipLevel);
    // Mind the order: the script gives the face before the mip level, while the native call takes
    // the mip level first and the image index last. Both are ints, so the compiler would not
    // notice a swap.
    cubemap->SetPixels(0, 0, side, side, (int)ManagedArrayLength(colors), ColorData(colors), mipLevel, face);
}

void Cubemap_Apply(MonoObject* self, ManagedBool updateMipmaps)
{
    Cubemap* cubemap = GraphicsSelf<Cubemap>(self);
    if (cubemap == nullptr || !CheckReadable(*cubemap))
        return;
    // The choice is made between two Cubemap methods here, where Texture2D_Apply passes the flag
    // on. There is no option to drop readability.
    if (updateMipmaps != 0)
        cubemap->ApplyRebuildingMipmaps();
    else
        cubemap->ApplyKeepingMipmaps();
}

// ---- RenderTexture. ----

// A depth format's bits (the formats from bits are DepthBitsToFormat's).
int DepthBitsFromFormat(int format)
{
    // Indexed by the depth format, which is clamped to the table: -1 gives 0 bits and 5 gives 24.
    static const int kBits[] = {0, 16, 24};
    return kBits[std::min(std::max(format, 0), 2)];
}

// Takes no size or format, so there is no InitTexture result to test and BindCreatedTexture is not
// used. The script sets size, format and depth through the setters below. The wrapper is bound
// before the awake call, as for the other textures.
void RenderTexture_Internal_CreateRenderTexture(MonoObject* self)
{
    RenderTexture* texture = NewObject<RenderTexture>();
    texture->SetSurfaceFlagRequest(true);
    texture->Reset();
    CreateManagedWrapper(self, texture);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// A static call, hence no self. The depth is given in bits and converted to a format before the
// pool is asked; null is returned when the pool supplies no buffer.
MonoObject* RenderTexture_GetTemporary(int width, int height, int depthBuffer, int format)
{
    RenderTexture* texture =
        GetRenderBufferManager().GetTempBuffer(width, height, DepthBitsToFormat(depthBuffer), format, false, true);
    return texture != nullptr ? GetManagedWrapper(texture) : nullptr;
}

// Hands the texture back to the same manager that GetTemporary took it from. It uses the plain
// conversion and not GraphicsSelf, so a null or destroyed argument is ignored.
void RenderTexture_ReleaseTemporary(MonoObject* temp)
{
    if (RenderTexture* texture = ManagedObjectToNative<RenderTexture>(temp))
        GetRenderBufferManager().ReleaseTempBuffer(texture);
}

// A missing texture and a failed creation both give 0, but the missing one has also raised.
ManagedBool RenderTexture_INTERNAL_CALL_Create(MonoObject* self)
{
    RenderTexture* texture = GraphicsSelf<RenderTexture>(self);
    return texture != nullptr && texture->Create();
}

void RenderTexture_INTERNAL_CALL_Release(MonoObject* self)
{
    if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))
        texture->Release();
}

ManagedBool RenderTexture_INTERNAL_CALL_IsCreated(MonoObject* self)
{
    RenderTexture* texture = GraphicsSelf<RenderTexture>(self);
    return texture != nullptr && texture->IsCreated();
}

void RenderTexture_INTERNAL_CALL_DiscardContents(MonoObject* self)
{
    if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))
        texture->DiscardContents();
}

// Takes both function names in full, unlike the Texture macro, because the script names follow two
// patterns: Internal_GetWidth for sizes and get_format for the format. The cast lets a getter that
// returns an enum serve as an int.
#define TALMAR_RENDER_TEXTURE_VALUE(GetName, SetName, Type, Get, Set)                                                  \
    Type RenderTexture_##GetName(MonoObject* self)                                                                     \
    {                                                                                                                  \
        RenderTexture* texture = GraphicsSelf<RenderTexture>(self);                                                    \
        return texture != nullptr ? (Type)texture->Get() : Type();                                                     \
    }                                                                                                                  \
    void RenderTexture_##SetName(MonoObject* self, Type value)                                                         \
    {                                                                                                                  \
        if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))                                                \
            texture->Set(value);                                                                                       \
    }
TALMAR_RENDER_TEXTURE_VALUE(Internal_GetWidth, Internal_SetWidth, int, GetWidth, SetWidth)
TALMAR_RENDER_TEXTURE_VALUE(Internal_GetHeight, Internal_SetHeight, int, GetHeight, SetHeight)
TALMAR_RENDER_TEXTURE_VALUE(get_format, set_format, int, GetColorFormat, SetColorFormat)
#undef TALMAR_RENDER_TEXTURE_VALUE

int RenderTexture_get_depth(MonoObject* self)
{
    // The texture stores a format and scripts see bits, so this getter can only answer 0, 16 or
    // 24, whatever number was passed to the setter.
    RenderTexture* texture = GraphicsSelf<RenderTexture>(self);
    return texture != nullptr ? DepthBitsFromFormat(texture->GetDepthFormat()) : 0;
}

void RenderTexture_set_depth(MonoObject* self, int bits)
{
    if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))
        texture->SetDepthFormat(DepthBitsToFormat(bits));
}

ManagedBool RenderTexture_get_isCubemap(MonoObject* self)
{
    RenderTexture* texture = GraphicsSelf<RenderTexture>(self);
    return texture != nullptr && texture->GetIsCubemap();
}

void RenderTexture_set_isCubemap(MonoObject* self, ManagedBool cube)
{
    if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))
        texture->SetIsCubemap(cube != 0);
}

ManagedBool RenderTexture_get_useMipMap(MonoObject* self)
{
    RenderTexture* texture = GraphicsSelf<RenderTexture>(self);
    return texture != nullptr && texture->GetMipMap();
}

void RenderTexture_set_useMipMap(MonoObject* self, ManagedBool mipMap)
{
    if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))
        texture->SetMipMap(mipMap != 0);
}

// 0 counts as a power of two.
bool IsPowerOfTwoOrZero(int value)
{
    // Subtracting 1 flips the lowest set bit and those below it: 64 & 63 is 0, while 96 & 95
    // leaves 64, so 96 is not a power of two.
    return (value & (value - 1)) == 0;
}

// Worked out from the current width and height on every call and not stored, so it changes as soon
// as a size setter does. Both sides must pass.
ManagedBool RenderTexture_get_isPowerOfTwo(MonoObject* self)
{
    RenderTexture* texture = GraphicsSelf<RenderTexture>(self);
    return texture != nullptr && IsPowerOfTwoOrZero(texture->GetWidth()) && IsPowerOfTwoOrZero(texture->GetHeight());
}

// Does nothing, since the getter derives its answer from the size. It has to exist because the
// table registers this property as a getter and setter pair.
void RenderTexture_set_isPowerOfTwo(MonoObject*, ManagedBool)
{
}

void RenderTexture_Internal_GetTexelOffset(MonoObject* self, Vector2f* out)
{
    // The device is asked before the texture. Where it needs no half-texel shift the answer is
    // zero and self is not looked at, so a missing texture raises only on devices that do need it.
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || !device->halfTexelOffset)
    {
        *out = Vector2f(0.0F, 0.0F);
        return;
    }
    // Half a texel on each axis: a texel size of 0.25 gives 0.125. With no native texture, *out is
    // not written.
    if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))
        *out = Vector2f(texture->GetTexelSizeX() * 0.5F, texture->GetTexelSizeY() * 0.5F);
}

void RenderTexture_SetGlobalShaderProperty(MonoObject* self, MonoString* name)
{
    if (RenderTexture* texture = GraphicsSelf<RenderTexture>(self))
        texture->SetGlobalShaderProperty(ManagedStringToPropertyName(name));
}

MonoObject* RenderTexture_get_active()
{
    RenderTexture* active = RenderTexture::GetActive();
    return active != nullptr ? GetManagedWrapper(active) : nullptr;
}

// A null or destroyed texture is passed on as null without raising. That mirrors the getter, which
// returns null when no render texture is active, so a script can save the active one and restore
// it later.
void RenderTexture_set_active(MonoObject* texture)
{
    RenderTexture::SetActive(ManagedObjectToNative<RenderTexture>(texture));
}

// Like the active texture, this switch is static and applies to no single render texture, so
// neither call takes a self.
ManagedBool RenderTexture_get_enabled()
{
    return RenderTexture::IsEnabled();
}

void RenderTexture_set_enabled(ManagedBool enabled)
{
    RenderTexture::SetEnabled(enabled != 0);
}

// Each function is stored as an untyped pointer, so the compiler cannot compare its parameters
// with the script's declaration; change both together. A property line adds two entries: Texture's
// 16 are 8 single calls and 4 properties. The Texture functions entered directly take no self and
// match the script's arguments as they are, so they need no wrapper.
const InternalCallEntry kTextureBindings[] = {
    // Texture (16)
    {"TalmarEngine.Texture::get_masterTextureLimit", (const void*)&Texture::GetMasterTextureLimit},
    TALMAR_GFX_CALL(Texture, set_masterTextureLimit),
    {"TalmarEngine.Texture::get_anisotropicFiltering", (const void*)&Texture::GetAnisoLimit},
    {"TalmarEngine.Texture::set_anisotropicFiltering", (const void*)&Texture::SetAnisoLimit},
    TALMAR_GFX_CALL(Texture, Internal_GetWidth),
    TALMAR_GFX_CALL(Texture, Internal_GetHeight),
    TALMAR_GFX_PROPERTY(Texture, filterMode),
    TALMAR_GFX_PROPERTY(Texture, anisoLevel),
    TALMAR_GFX_PROPERTY(Texture, wrapMode),
    TALMAR_GFX_PROPERTY(Texture, mipMapBias),
    TALMAR_GFX_CALL(Texture, Internal_GetTexelSize),
    TALMAR_GFX_CALL(Texture, GetNativeTextureID),
    // Texture2D (18)
    TALMAR_GFX_CALL(Texture2D, get_mipmapCount),
    TALMAR_GFX_CALL(Texture2D, Internal_Create),
    TALMAR_GFX_CALL(Texture2D, get_format),
    TALMAR_GFX_CALL(Texture2D, INTERNAL_CALL_SetPixel),
    TALMAR_GFX_CALL(Texture2D, GetPixel),
    TALMAR_GFX_CALL(Texture2D, GetPixelBilinear),
    TALMAR_GFX_CALL(Texture2D, SetPixels),
    TALMAR_GFX_CALL(Texture2D, SetPixels32),
    TALMAR_GFX_CALL(Texture2D, LoadImage),
    TALMAR_GFX_CALL(Texture2D, GetPixels),
    TALMAR_GFX_CALL(Texture2D, GetPixels32),
    TALMAR_GFX_CALL(Texture2D, Apply),
    TALMAR_GFX_CALL(Texture2D, INTERNAL_CALL_Resize),
    TALMAR_GFX_CALL(Texture2D, Internal_ResizeWH),
    TALMAR_GFX_CALL(Texture2D, INTERNAL_CALL_Compress),
    TALMAR_GFX_CALL(Texture2D, PackTextures),
    TALMAR_GFX_CALL(Texture2D, INTERNAL_CALL_ReadPixels),
    TALMAR_GFX_CALL(Texture2D, EncodeToPNG),
    // Cubemap (7)
    TALMAR_GFX_CALL(Cubemap, INTERNAL_CALL_SetPixel),
    TALMAR_GFX_CALL(Cubemap, GetPixel),
    TALMAR_GFX_CALL(Cubemap, GetPixels),
    TALMAR_GFX_CALL(Cubemap, SetPixels),
    TALMAR_GFX_CALL(Cubemap, Apply),
    TALMAR_GFX_CALL(Cubemap, get_format),
    TALMAR_GFX_CALL(Cubemap, Internal_Create),
    // RenderTexture (27)
    TALMAR_GFX_CALL(RenderTexture, Internal_CreateRenderTexture),
    TALMAR_GFX_CALL(RenderTexture, GetTemporary),
    TALMAR_GFX_CALL(RenderTexture, ReleaseTemporary),
    TALMAR_GFX_CALL(RenderTexture, Internal_GetWidth),
    TALMAR_GFX_CALL(RenderTexture, Internal_SetWidth),
    TALMAR_GFX_CALL(RenderTexture, Internal_GetHeight),
    TALMAR_GFX_CALL(RenderTexture, Internal_SetHeight),
    TALMAR_GFX_PROPERTY(RenderTexture, depth),
    TALMAR_GFX_PROPERTY(RenderTexture, isPowerOfTwo),
    TALMAR_GFX_PROPERTY(RenderTexture, format),
    TALMAR_GFX_PROPERTY(RenderTexture, useMipMap),
    TALMAR_GFX_PROPERTY(RenderTexture, isCubemap),
    TALMAR_GFX_CALL(RenderTexture, INTERNAL_CALL_Create),
    TALMAR_GFX_CALL(RenderTexture, INTERNAL_CALL_Release),
    TALMAR_GFX_CALL(RenderTexture, INTERNAL_CALL_IsCreated),
    TALMAR_GFX_CALL(RenderTexture, INTERNAL_CALL_DiscardContents),
    TALMAR_GFX_CALL(RenderTexture, Internal_GetTexelOffset),
    TALMAR_GFX_CALL(RenderTexture, SetGlobalShaderProperty),
    TALMAR_GFX_PROPERTY(RenderTexture, active),
    TALMAR_GFX_PROPERTY(RenderTexture, enabled),
};
} // namespace

// The functions and the table are in an unnamed namespace and cannot be reached by name from
// elsewhere, so this call is how they get to the scripting host.
void RegisterTextureInternalCalls()
{
    AddInternalCalls(kTextureBindings);
}
