// Lumenform::TexEnv: placement matrix, texture assignment and the links with the texture's user
// list, the binding the device applies.
#include "External/lumenform/Library/TexEnv.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertyLookup.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

namespace
{
// Differences below this count as none in scale, offset and rotation.
const float kPlacementEpsilon = 1e-6F;

// Turns one texture property's state into the binding a draw hands to the device. Initialisation
// or copying fills the record, the texture setters choose what is bound, and the placement setters
// rebuild the matrix. PrepareBinding then packs all of it for one unit and ApplyTexEnvBinding
// sends it on. While a Texture object is assigned, the environment sits in that texture's user
// list, through which changes of mip bias and UV scale come back. The identity flag goes with the
// matrix: the setters clear it but do not raise it again, so it may be false for a matrix that is
// the identity.
bool NearlyEqual(float a, float b) { return std::fabs(a - b) < kPlacementEpsilon; }

// Stores a scale or offset pair: within a millionth of its neutral value it stores the neutral value
// and leaves the identity flag alone; otherwise the matrix is no longer the identity. Returns false
// in the second case.
bool StorePlacementPair(Vector2f& pair, float x, float y, float neutral)
{
    // Both values must be near neutral for the snap: (1.0000005, 1) is stored as (1, 1), while
    // (1.0000005, 2) is stored unchanged.
    if (NearlyEqual(x, neutral) && NearlyEqual(y, neutral))
    {
        pair.Set(neutral, neutral);
        return true;
    }
    pair.Set(x, y);
    return false;
}

// The bound texture of the environment a default-texture name stands for: a built-in texture of the
// device, else the global sheet's property of that name; 0 when there is none.
TextureID DefaultTextureBinding(FastPropertyName name)
{
    if (name.index == -1)
        return 0;
    if (name.IsBuiltin())
    {
        GfxDevice* device = GetGfxDevicePtr();
        // The index is checked against the size of the built-in texture table before it is used,
        // and a missing device counts as no default.
        if (!name.IsBuiltinTexture() || device == nullptr || name.BuiltinIndex() >= kShaderTexEnvCount)
            return 0;
        return device->GetBuiltinParamValues().GetTexEnvParam(name.BuiltinIndex()).boundTextureID;
    }
    // The global sheet is only looked up, not created. Its bound ID is taken rather than its
    // assigned one, so a global that itself fell back to a default still yields a texture.
    Lumenform::PropertySheet* globals = Lumenform::GetGlobalPropertiesIfExists();
    Lumenform::TexEnv* environment = globals ? globals->GetTexEnv(name) : nullptr;
    return environment ? environment->boundTextureID : 0;
}

void NotifyMipBias(Lumenform::TexEnv& environment, float bias) { environment.TextureMipBiasChanged(bias); }
void NotifyUVScale(Lumenform::TexEnv& environment, float x, float y) { environment.TextureUVScaleChanged(x, y); }
} // namespace

namespace Lumenform
{
const char* GetTexDimensionName(int dimension)
{
    // Indexed by the dimension value, so the order of the names must follow the dimension
    // constants.
    static const char* const kNames[kTexEnvDimensionCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < kTexEnvDimensionCount ? kNames[dimension] : "unknown";
}

void TexEnv::InitFromParsed(const char* matrixPropertyName, const char* defaultTexture, int parsedDimension,
                            int parsedTexGen)
{
    // A null and an empty name mean the same: the environment keeps a matrix of its own, which
    // starts as the identity. A named matrix clears the flag, since its value is known only at
    // binding.
    const bool ownMatrix = matrixPropertyName == nullptr || matrixPropertyName[0] == '\0';
    defaultTextureName = FastPropertyName();
    if (defaultTexture != nullptr && defaultTexture[0] != '\0')
        defaultTextureName.Init(defaultTexture);
    matrixName = FastPropertyName();
    if (!ownMatrix)
        matrixName.Init(matrixPropertyName);
    identityMatrix = ownMatrix;
    dimension = declaredDimension = parsedDimension;
    texGen = parsedTexGen;
    textureID = boundTextureID = 0;
    scale.Set(1.0F, 1.0F);
    offset.Set(0.0F, 0.0F);
    pivot.Set(0.0F, 0.0F);
    rotation = 0.0F;
    uvScale.Set(1.0F, 1.0F);
    mipBias = 0.0F;
    matrix.SetIdentity();
}

void TexEnv::CopyFrom(const TexEnv& other)
{
    // Without this check a self-copy would go on to relink the node relative to its own neighbour.
    if (&other == this)
        return;
    dimension = other.dimension;
    declaredDimension = other.declaredDimension;
    textureID = other.textureID;
    boundTextureID = other.boundTextureID;
    // Only the pointer is copied, so both environments then refer to the same companion vector.
    scaleOffsetCompanion = other.scaleOffsetCompanion;
    uvScale = other.uvScale;
    mipBias = other.mipBias;
    matrix = other.matrix;
    matrixName = other.matrixName;
    scale = other.scale;
    offset = other.offset;
    pivot = other.pivot;
    rotation = other.rotation;
    identityMatrix = other.identityMatrix;
    texGen = other.texGen;
    defaultTextureName = other.defaultTextureName;
    // The copy joins the same texture's users, right after the other.
    if (other.userNode.IsInList())
        ListNode<TexEnv>::InsertBefore(userNode, *other.userNode.GetNext());
    else
        userNode.RemoveFromList();
}

void TexEnv::LinkToTexture(Texture& texture)
{
    // The texture reaches its environments through these (its library lies below this one).
    TexEnvNotifications notifications;
    notifications.mipBiasChanged = &NotifyMipBias;
    notifications.uvScaleChanged = &NotifyUVScale;
    Texture::SetTexEnvNotifications(notifications);
    ListNode<TexEnv>::PushBack(texture.GetTexEnvUsers(), userNode);
}

void TexEnv::SetTexture(TextureID id, int textureDimension, Texture* texture, Vector4f* companion)
{
    textureID = id;
    scaleOffsetCompanion = companion;
    // The default is resolved once, at this call. If the default's own texture changes later, this
    // environment keeps the old ID until a texture is set again.
    boundTextureID = id != 0 ? id : DefaultTextureBinding(defaultTextureName);
    dimension = textureDimension;
    // Scale and bias are reset before the null test, so a bare ID or a cleared texture does not
    // inherit the values of the previous one.
    uvScale.Set(1.0F, 1.0F);
    mipBias = 0.0F;
    if (texture == nullptr)
    {
        // Only an assigned texture keeps the environment in its user list.
        userNode.RemoveFromList();
        return;
    }
    uvScale.Set(texture->GetUVScaleX(), texture->GetUVScaleY());
    mipBias = texture->GetMipMapBias();
    LinkToTexture(*texture);
}

void TexEnv::SetTextureFromObject(Texture* texture, Vector4f* outTexelSize)
{
    if (texture == nullptr)
    {
        // Clearing goes back to the declared dimension, not that of the last texture, and keeps
        // the companion. The out vector is left untouched on this path.
        SetTexture(0, declaredDimension, nullptr, scaleOffsetCompanion);
        return;
    }
    const int textureDimension = texture->GetDimension();
    SetTexture(texture->GetTextureID(), textureDimension, texture, scaleOffsetCompanion);
    // The check comes after the binding, so a mismatch only logs: a cubemap given to a 2D property
    // stays bound as a cubemap.
    if (declaredDimension != kTexDimAny && declaredDimension != textureDimension)
        ErrorStringObject(FormatString("Error assigning %s texture to %s texture property: Dimensions must match",
                                       GetTexDimensionName(textureDimension), GetTexDimensionName(declaredDimension)),
                          texture);
    if (outTexelSize != nullptr)
        *outTexelSize = Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                 static_cast<float>(texture->GetGLWidth()), static_cast<float>(texture->GetGLHeight()));
}

void TexEnv::OverrideTexture(TextureID id, float uvScaleX, float uvScaleY)
{
    boundTextureID = id;
    mipBias = 0.0F;
    // Leaving the user list matters here: a later change of the old texture's bias or UV scale
    // would otherwise overwrite the values set by the override. The assigned textureID and the
    // dimension stay as they were.
    userNode.RemoveFromList();
    uvScale.Set(uvScaleX, uvScaleY);
    scaleOffsetCompanion = nullptr;
}

void TexEnv::ResetPlacement()
{
    // The name has to go too, or PrepareBinding would still read the matrix from the property and
    // ignore the reset one.
    matrixName = FastPropertyName();
    matrix.SetIdentity();
    identityMatrix = true;
    scale.Set(1.0F, 1.0F);
    offset.Set(0.0F, 0.0F);
    pivot.Set(0.0F, 0.0F);
    rotation = 0.0F;
}

void TexEnv::SetScale(float x, float y)
{
    // The flag is only ever cleared here. Setting scale 2 and then 1 gives an identity matrix with
    // the flag still false, which a neutral scale alone could not justify raising while an offset
    // or rotation may remain.
    if (!StorePlacementPair(scale, x, y, 1.0F))
        identityMatrix = false;
    ComputeMatrix();
}

void TexEnv::SetOffset(float x, float y)
{
    if (!StorePlacementPair(offset, x, y, 0.0F))
        identityMatrix = false;
    ComputeMatrix();
}

void TexEnv::SetPivot(float x, float y)
{
    // The flag needs no change: with scale 1 and no rotation the pivot cancels out of the
    // translation, px + 0 - px * 1 = 0.
    pivot.Set(x, y);
    ComputeMatrix();
}

void TexEnv::SetRotation(float degrees)
{
    rotation = degrees;
    if (!NearlyEqual(degrees, 0.0F))
        identityMatrix = false;
    ComputeMatrix();
}

void TexEnv::SetPlacementComponent(int component, float value)
{
    if (component < 0 || component > 3)
        return;
    // Cleared even for a neutral value, unlike in SetScale and SetOffset.
    identityMatrix = false;
    if (component < 2)
        scale[component] = value;
    else
        offset[component - 2] = value;
    if (rotation != 0.0F)
    {
        ComputeMatrix();
        return;
    }
    // Without rotation only the scale and translation elements change: no trigonometry. The
    // translation keeps scaling about the pivot, as the full matrix does.
    matrix.Get(0, 0) = scale.x;
    matrix.Get(1, 1) = scale.y;
    // With scale 2, pivot 0.5 and offset 0 this gives 0.5 + 0 - 1 = -0.5, so coordinate 0.5 still
    // maps to 0.5.
    matrix.Get(0, 3) = pivot.x + offset.x - pivot.x * scale.x;
    matrix.Get(1, 3) = pivot.y + offset.y - pivot.y * scale.y;
}

void TexEnv::SetMatrix(const Matrix4x4f& m)
{
    // Dropping the name makes PrepareBinding use this matrix. Scale, offset, pivot and rotation
    // are not derived from it, so the next setter that calls ComputeMatrix replaces it with one
    // built from those fields.
    matrixName = FastPropertyName();
    matrix = m;
    identityMatrix = false;
}

// Moves the pivot to the origin, scales, rotates, then moves back by pivot plus offset. With 90
// degrees, scale 1, pivot (0.5, 0.5) and no offset, s is 1 and c about 0: the translation becomes
// (0, 1), (u, v) maps to (v, 1 - u), and the pivot stays where it is.
void TexEnv::ComputeMatrix()
{
    float c = 1.0F;
    float s = 0.0F;
    if (rotation != 0.0F)
    {
        const float angle = rotation / 360.0F * 2.0F * 3.1415927F;
        s = std::sin(angle);
        c = std::cos(angle);
    }
    const float sx = scale.x, sy = scale.y;
    const float px = pivot.x, py = pivot.y;
    matrix.SetZero();
    matrix.Get(0, 0) = c * sx;
    matrix.Get(1, 0) = -s * sx;
    matrix.Get(0, 1) = s * sy;
    matrix.Get(1, 1) = c * sy;
    matrix.Get(0, 3) = px + offset.x - px * c * sx - s * sy * py;
    matrix.Get(1, 3) = py + offset.y + px * s * sx - py * c * sy;
    matrix.Get(2, 2) = 1.0F;
    matrix.Get(3, 3) = 1.0F;
}

void TexEnv::TextureUVScaleChanged(float x, float y)
{
    uvScale.Set(x, y);
    // The companion holds scale in x and y and offset in z and w. With a UV scale of 0.5, a scale
    // of 2 and an offset of 0.25, its x becomes 1 and its z 0.25.
    if (scaleOffsetCompanion != nullptr)
        *scaleOffsetCompanion = Vector4f(x * scale.x, y * scale.y, offset.x, offset.y);
}

bool TexEnv::IsDimensionSupported(int dimension)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (dimension == kTexDim3D)
        return caps.has3DTextures;
    if (dimension == kTexDimCube)
        return caps.hasCubemaps;
    return true;
}

void TexEnv::PrepareBinding(FastPropertyName name, const PropertySheet* sheet, TexEnvBinding& out)
{
    // The fallback is written into the record, so later calls skip this step. A dimension of none
    // or any cannot be bound as such and becomes 2D.
    if (boundTextureID == 0)
    {
        boundTextureID = GetDefaultTextureIDForDimension(declaredDimension);
        if (dimension == kTexDimNone || dimension == kTexDimAny)
            dimension = kTexDim2D;
    }
    out.textureID = boundTextureID;
    out.nameID = name.index;
    const bool namedMatrix = matrixName.index != -1;
    // A named matrix wins over the environment's own, so scale, offset and rotation have no effect
    // on the binding while a name is set. It is never flagged as identity, because its content is
    // not examined.
    out.matrix = namedMatrix ? LookupMatrix(sheet, matrixName) : matrix;
    bool identity = identityMatrix && !namedMatrix;
    if (uvScale.x != 1.0F || uvScale.y != 1.0F)
    {
        // Scaling the first two rows, translation column included, applies the texture's UV scale
        // after the placement. It is done on the copy in out, so repeated calls do not accumulate
        // it.
        for (int column = 0; column < 4; ++column)
        {
            out.matrix.Get(0, column) *= uvScale.x;
            out.matrix.Get(1, column) *= uvScale.y;
        }
        identity = false;
    }
    // Four bits each: dimension 2 with generation mode 1 packs to 0x12, which GetDimension and
    // GetTexGen take apart again.
    out.dimensionAndTexGen = static_cast<uint8_t>((dimension & 0xF) | ((texGen & 0xF) << 4));
    out.flags = identity ? 1 : 0;
    out.mipBias = mipBias;
}

void ApplyTexEnvBinding(int unit, const TexEnvBinding& binding)
{
    GfxDevice& device = GetGfxDevice();
    device.SetTexture(unit, binding.textureID, binding.GetDimension());
    // Units at or beyond the limit have no transform set, but still get their texture and bias.
    if (unit < kMaxSupportedTextureUnits)
        device.SetTextureTransform(unit, binding.GetDimension(), binding.GetTexGen(), binding.IsIdentity(),
                                   binding.matrix);
    device.SetTextureBias(unit, binding.mipBias);
}
} // namespace Lumenform
