// Lumenform::PropertySheet: shader property values by property name: floats, vectors, matrices and
// texture properties, each texture property owning its texture environment and pointing at its two
// companion vectors ("<name>_ST" and "<name>_TexelSize") in the same sheet or in the device's
// built-in vectors.
#pragma once

#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstddef>
#include <map>
#include <memory>

class Texture;

namespace Lumenform
{
class PropertySheet
{
public:
    // A texture property: its environment and where its companions live.
    struct TextureProperty
    {
        std::unique_ptr<TexEnv> texEnv;
        Vector4f* scaleOffset = nullptr; // (scale x, scale y, offset x, offset y)
        Vector4f* texelSize = nullptr;   // (1 / width, 1 / height, width, height)
    };
    // std::map keeps every element in place while the sheet lives: the companion pointers rely on it.
    typedef std::map<FastPropertyName, float> Floats;
    typedef std::map<FastPropertyName, Vector4f> Vectors;
    typedef std::map<FastPropertyName, Matrix4x4f> Matrices;
    typedef std::map<FastPropertyName, TextureProperty> TexEnvs;

    PropertySheet() = default;
    // Values copied; each texture property gets a copy of the other's environment (bound to the same
    // texture) and its companions in this sheet.
    PropertySheet(const PropertySheet& other) { CopyFrom(other); }
    PropertySheet& operator=(const PropertySheet&) = delete;
    // The texture environments leave their textures' user lists as they go.
    ~PropertySheet() = default;

    // Empties this sheet, then copies the other as the copy constructor does.
    void CopyFrom(const PropertySheet& other);

    // 0 when absent.
    float GetFloat(FastPropertyName name) const;
    void SetFloat(FastPropertyName name, float value) { m_Floats[name] = value; }
    // A shared zero vector when absent.
    const Vector4f& GetVector(FastPropertyName name) const;
    void SetVector(FastPropertyName name, const Vector4f& value) { m_Vectors[name] = value; }
    void SetVectorXYZW(FastPropertyName name, float x, float y, float z, float w)
    {
        SetVector(name, Vector4f(x, y, z, w));
    }
    // Component 0..3 (others are ignored); an absent vector is inserted as zeros first.
    void SetVectorComponent(FastPropertyName name, int component, float value);
    // Null when absent.
    const Matrix4x4f* GetMatrix(FastPropertyName name) const;
    void SetMatrix(FastPropertyName name, const Matrix4x4f& value) { m_Matrices[name] = value; }
    bool HasProperty(FastPropertyName name) const;
    // Forget a value, so that lookups fall through to the next sheet (texture properties stay).
    void RemoveFloat(FastPropertyName name) { m_Floats.erase(name); }
    void RemoveVector(FastPropertyName name) { m_Vectors.erase(name); }
    void RemoveMatrix(FastPropertyName name) { m_Matrices.erase(name); }

    TexEnv* GetTexEnv(FastPropertyName name) const;
    const TextureProperty* GetTextureProperty(FastPropertyName name) const;
    TextureProperty* GetTextureProperty(FastPropertyName name);
    // Created with a fresh environment and both companions when absent.
    TextureProperty& GetOrCreateTextureProperty(FastPropertyName name);

    // Assigns the texture (null clears it) and rewrites both companions. A texture of a dimension the
    // property was not declared with is reported and stays assigned. Returns the environment.
    TexEnv& SetTexture(FastPropertyName name, Texture* texture);
    // SetTexture with the placement set in the environment; a null texture ignores the placement.
    TexEnv& SetTextureWithPlacement(FastPropertyName name, Texture* texture, float scaleX, float scaleY,
                                    float offsetX, float offsetY, float pivotX, float pivotY, float rotationDegrees);
    void SetTextureScale(FastPropertyName name, float x, float y);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureRotation(FastPropertyName name, float degrees);
    // Component 0..3: scale x, scale y, offset x, offset y (others are ignored).
    void SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value);
    // Points the record at its companions where it does not yet (creating them with their defaults,
    // keeping a value already there); with a source record, copies the source's companion values.
    void AddTextureCompanions(FastPropertyName name, TextureProperty& record, const TextureProperty* source = nullptr);

    // Writes into this sheet, for every float and vector of from, its blend towards to at t (an
    // absent value of to counts as zero). Matrices and textures are not blended.
    void LerpProperties(const PropertySheet& from, const PropertySheet& to, float t);

    // The sheet and the map nodes of all its entries.
    size_t GetMemoryFootprint() const;

    const Floats& GetFloats() const { return m_Floats; }
    const Vectors& GetVectors() const { return m_Vectors; }
    const Matrices& GetMatrices() const { return m_Matrices; }
    const TexEnvs& GetTexEnvs() const { return m_TexEnvs; }

private:
    struct Placement
    {
        float scaleX, scaleY, offsetX, offsetY, pivotX, pivotY, rotation;
    };
    TexEnv& AssignTexture(FastPropertyName name, Texture* texture, const Placement* placement);
    Vector4f* FindOrAddCompanion(FastPropertyName name, const char* suffix, const Vector4f& initial);

    Floats m_Floats;
    Vectors m_Vectors;
    Matrices m_Matrices;
    TexEnvs m_TexEnvs; // last: destroyed first, while the companion vectors still exist
};
} // namespace Lumenform
