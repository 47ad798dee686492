// Lumenform::TexEnv: what a draw needs to know about one texture property (the device texture and
// dimension to bind, texture-coordinate generation, the texture matrix built from scale, offset,
// pivot and rotation or read from a matrix property, the texture's UV scale and mip bias), and the
// per-unit binding the device applies. The record is constructed and destroyed inline, so the
// device's built-in value store can hold one per built-in texture.
#pragma once

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>

class Texture;

namespace Lumenform
{
class PropertySheet;

// Dimension 1 (1D) has no texture class; the environments only name it.
enum
{
    kTexEnvDimensionCount = 6,
};

// "NONE", "1D", "2D", "3D", "cubemap", "any" for 0..5; "unknown" otherwise.
const char* GetTexDimensionName(int dimension);

// One texture unit's binding as the device takes it.
struct TexEnvBinding
{
    Matrix4x4f matrix;
    TextureID textureID = 0;
    int nameID = -1;
    float mipBias = 0.0F;
    uint8_t dimensionAndTexGen = 0; // dimension in the low 4 bits, texture generation in the high 4
    uint8_t flags = 1;              // bit 0: the matrix is the identity

    int GetDimension() const { return dimensionAndTexGen & 0xF; }
    int GetTexGen() const { return dimensionAndTexGen >> 4; }
    bool IsIdentity() const { return (flags & 1) != 0; }
};

class TexEnv
{
public:
    TexEnv() : userNode(this) {}
    // Copies every field and links into the same texture's user list right after the other.
    TexEnv(const TexEnv& other) : userNode(this) { CopyFrom(other); }
    TexEnv& operator=(const TexEnv&) = delete;
    // The user node unlinks itself from the texture's list.
    ~TexEnv() = default;

    // The texture default a shader declares: defaultTextureName and matrixName interned (an empty
    // matrix name keeps the matrix its own and the identity flag set), both dimensions the parsed
    // one, the texture generation mode; placement, UV scale and bias reset.
    void InitFromParsed(const char* matrixPropertyName, const char* defaultTextureName, int parsedDimension,
                        int parsedTexGen);
    void CopyFrom(const TexEnv& other);

    // Binds a texture: the ID (0 for none binds the default texture's), its dimension, the texture
    // whose UV scale and mip bias are taken and whose user list the environment joins, and the
    // property's _ST companion (rewritten by the texture when its UV scale changes).
    void SetTexture(TextureID id, int textureDimension, Texture* texture, Vector4f* scaleOffsetCompanion);
    // SetTexture with the texture's own ID and dimension; a dimension the declared one does not
    // accept is reported and used anyway. With an out vector, the texture's texel size and size.
    void SetTextureFromObject(Texture* texture, Vector4f* outTexelSize = nullptr);
    // Binds a bare device texture (GUI drawing of textures whose size is not a power of two).
    void OverrideTexture(TextureID id, float uvScaleX, float uvScaleY);

    void ResetPlacement();
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetPivot(float x, float y);
    void SetRotation(float degrees);
    // Component 0..3: scale x, scale y, offset x, offset y.
    void SetPlacementComponent(int component, float value);
    void SetMatrix(const Matrix4x4f& m);
    void SetTexGen(int mode) { texGen = mode; }

    // 3D needs has3DTextures and cube hasCubemaps; other dimensions are supported.
    static bool IsDimensionSupported(int dimension);

    // Fills the binding of this environment for the property name of the sheet. An environment
    // without a texture takes its declared dimension's default texture here, for good.
    void PrepareBinding(FastPropertyName name, const PropertySheet* sheet, TexEnvBinding& out);

    // The texture's changes (through its user list).
    void TextureMipBiasChanged(float bias) { mipBias = bias; }
    void TextureUVScaleChanged(float x, float y);

    // ---- The record, in order.
    int dimension = kTexDimNone;
    int declaredDimension = kTexDimAny;
    TextureID textureID = 0;
    TextureID boundTextureID = 0;
    ListNode<TexEnv> userNode;               // in the texture's texEnvUsers while a texture is bound
    Vector4f* scaleOffsetCompanion = nullptr; // the _ST vector the texture rewrites, or null
    Vector2f uvScale{1.0F, 1.0F};
    float mipBias = 0.0F;
    Matrix4x4f matrix;
    FastPropertyName matrixName; // when set (not -1) the matrix is read from this matrix property
    Vector2f scale{1.0F, 1.0F};
    Vector2f offset{0.0F, 0.0F};
    Vector2f pivot{0.0F, 0.0F};
    float rotation = 0.0F; // degrees
    bool identityMatrix = true;
    int texGen = kTexGenNone;
    FastPropertyName defaultTextureName; // texture bound while none is assigned (-1: none)

private:
    void ComputeMatrix();
    void LinkToTexture(Texture& texture);
};

// Binds the texture on the unit, sets its transform (units 0..7) and its bias.
void ApplyTexEnvBinding(int unit, const TexEnvBinding& binding);
} // namespace Lumenform
