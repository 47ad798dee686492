// Lumenform::PropertySheet: values, texture properties and their companion vectors, copying,
// blending and the footprint.
#include "External/lumenform/Library/PropertySheet.h"

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Utilities/LogAssert.h"

#include <string>

namespace
{
// Keeps floats, vectors, matrices and texture properties in four maps keyed by name. The two
// companion pointers of a texture property lead into the vector map or to the device's built-in
// vectors, so a change of texture, scale or offset has to be written twice: to the environment and
// to the vector. The texture setters start from GetOrCreateTextureProperty, which fills in the
// environment and both companions, and therefore dereference them without a null test. CopyFrom
// cannot take over another sheet's pointers, so it builds the records anew.
const Vector4f kZeroVector(0.0F, 0.0F, 0.0F, 0.0F);
// Scale 1 and offset 0 leave texture coordinates unchanged.
const Vector4f kDefaultScaleOffset(1.0F, 1.0F, 0.0F, 0.0F);
const Vector4f kDefaultTexelSize(1.0F, 1.0F, 1.0F, 1.0F);

// What a map node holds beyond its value: the tree links and the colour.
const size_t kMapNodeOverhead = 4 * sizeof(void*);
// An estimate: with 8-byte pointers each entry counts 32 bytes of overhead plus its key and value.
// What a value points to, such as a TexEnv, is not included.
template <class Map> size_t MapNodesSize(const Map& map)
{
    return map.size() * (kMapNodeOverhead + sizeof(typename Map::value_type));
}
} // namespace

namespace Lumenform
{
void PropertySheet::CopyFrom(const PropertySheet& other)
{
    // Without this test a self-copy would clear the texture records that the loop below reads.
    if (&other == this)
        return;
    // The records go first because their companion pointers may lead into m_Vectors, whose
    // elements the assignment below may destroy or reuse.
    m_TexEnvs.clear();
    m_Floats = other.m_Floats;
    // Must precede the loop: the other sheet's own companion vectors arrive here, and
    // AddTextureCompanions then finds them by name and points the new records at them.
    m_Vectors = other.m_Vectors;
    m_Matrices = other.m_Matrices;
    for (const auto& entry : other.m_TexEnvs)
    {
        const TextureProperty& source = entry.second;
        TextureProperty& record = m_TexEnvs[entry.first];
        // The dereference relies on every record having an environment, even one with no texture
        // assigned.
        record.texEnv = std::make_unique<TexEnv>(*source.texEnv);
        AddTextureCompanions(entry.first, record, &source);
        // The copied environment rewrites this sheet's _ST, not the other's.
        if (source.texEnv->scaleOffsetCompanion == source.scaleOffset)
            record.texEnv->scaleOffsetCompanion = record.scaleOffset;
    }
}

float PropertySheet::GetFloat(FastPropertyName name) const
{
    auto found = m_Floats.find(name);
    return found != m_Floats.end() ? found->second : 0.0F;
}

// The result is a reference into the map or to the shared zero vector, so a later set of the same
// name shows through it once the entry exists.
const Vector4f& PropertySheet::GetVector(FastPropertyName name) const
{
    auto found = m_Vectors.find(name);
    return found != m_Vectors.end() ? found->second : kZeroVector;
}

void PropertySheet::SetVectorComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    m_Vectors[name][component] = value; // a new vector starts as zeros
}

const Matrix4x4f* PropertySheet::GetMatrix(FastPropertyName name) const
{
    auto found = m_Matrices.find(name);
    return found != m_Matrices.end() ? &found->second : nullptr;
}

bool PropertySheet::HasProperty(FastPropertyName name) const
{
    return m_Floats.count(name) != 0 || m_Vectors.count(name) != 0 || m_Matrices.count(name) != 0 ||
           m_TexEnvs.count(name) != 0;
}

TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    const TextureProperty* record = GetTextureProperty(name);
    return record ? record->texEnv.get() : nullptr;
}

const PropertySheet::TextureProperty* PropertySheet::GetTextureProperty(FastPropertyName name) const
{
    auto found = m_TexEnvs.find(name);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

PropertySheet::TextureProperty* PropertySheet::GetTextureProperty(FastPropertyName name)
{
    auto found = m_TexEnvs.find(name);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

// The returned reference stays valid while other properties are added, since inserting into a
// std::map moves no element.
PropertySheet::TextureProperty& PropertySheet::GetOrCreateTextureProperty(FastPropertyName name)
{
    auto found = m_TexEnvs.find(name);
    if (found != m_TexEnvs.end())
        return found->second;
    TextureProperty& record = m_TexEnvs[name];
    record.texEnv = std::make_unique<TexEnv>();
    AddTextureCompanions(name, record);
    return record;
}

// Builds the companion's name from the property's, for example "_MainTex" and "_ST" give
// "_MainTex_ST", and returns the place where its value lives. The initial value is used only when
// a new vector is inserted.
Vector4f* PropertySheet::FindOrAddCompanion(FastPropertyName name, const char* suffix, const Vector4f& initial)
{
    const std::string companion = std::string(name.GetName()) + suffix;
    int builtin = 0;
    // With a device, a built-in companion is one vector shared by all sheets that use the name: a
    // write through the returned pointer is seen by each of them, and the initial value is not
    // applied.
    if (GetBuiltinVectorParamIndex(companion.c_str(), &builtin))
    {
        // A built-in companion is the device's value; without a device the sheet keeps its own.
        if (GfxDevice* device = GetGfxDevicePtr())
            return &device->GetBuiltinParamValues().GetVectorParamRef(builtin);
    }
    // An existing vector keeps its value.
    return &m_Vectors.try_emplace(FastPropertyName(companion.c_str()), initial).first->second;
}

void PropertySheet::AddTextureCompanions(FastPropertyName name, TextureProperty& record, const TextureProperty* source)
{
    // Only null pointers are looked up, so calling this again for a finished record changes
    // neither pointer.
    if (record.scaleOffset == nullptr)
        record.scaleOffset = FindOrAddCompanion(name, "_ST", kDefaultScaleOffset);
    if (record.texelSize == nullptr)
        record.texelSize = FindOrAddCompanion(name, "_TexelSize", kDefaultTexelSize);
    if (source == nullptr)
        return;
    // The pointers are equal when both records use the same built-in vector; there is nothing to
    // copy then.
    if (source->scaleOffset != nullptr && source->scaleOffset != record.scaleOffset)
        *record.scaleOffset = *source->scaleOffset;
    if (source->texelSize != nullptr && source->texelSize != record.texelSize)
        *record.texelSize = *source->texelSize;
}

TexEnv& PropertySheet::SetTexture(FastPropertyName name, Texture* texture)
{
    return AssignTexture(name, texture, nullptr);
}

TexEnv& PropertySheet::SetTextureWithPlacement(FastPropertyName name, Texture* texture, float scaleX, float scaleY,
                                               float offsetX, float offsetY, float pivotX, float pivotY,
                                               float rotationDegrees)
{
    const Placement placement = {scaleX, scaleY, offsetX, offsetY, pivotX, pivotY, rotationDegrees};
    return AssignTexture(name, texture, &placement);
}

// Sets the environment first and then derives both vectors from it. Clearing resets the vectors
// but not the environment's placement, so a later texture has its _ST computed from the
// environment again, not from the defaults. Texel sizes are asked of the texture instead of being
// computed from its width and height, so a negative vertical size set by a grab reaches the
// vector.
TexEnv& PropertySheet::AssignTexture(FastPropertyName name, Texture* texture, const Placement* placement)
{
    TextureProperty& record = GetOrCreateTextureProperty(name);
    TexEnv& environment = *record.texEnv;
    if (texture == nullptr)
    {
        // The placement stays as it is.
        environment.SetTexture(0, environment.declaredDimension, nullptr, nullptr);
        *record.scaleOffset = kDefaultScaleOffset;
        *record.texelSize = kDefaultTexelSize;
        return environment;
    }
    AddTextureCompanions(name, record);
    const int textureDimension = texture->GetDimension();
    environment.SetTexture(texture->GetTextureID(), textureDimension, texture, record.scaleOffset);
    // The placement must be in the environment before _ST is composed from it. Only the scale is
    // multiplied by uvScale: a scale of 2 with a uvScale of 0.5 is stored as 1, while an offset of
    // 0.25 stays 0.25.
    if (placement != nullptr)
    {
        environment.SetOffset(placement->offsetX, placement->offsetY);
        environment.SetScale(placement->scaleX, placement->scaleY);
        environment.SetPivot(placement->pivotX, placement->pivotY);
        environment.SetRotation(placement->rotation);
    }
    *record.scaleOffset = Vector4f(environment.uvScale.x * environment.scale.x, environment.uvScale.y * environment.scale.y,
                                   environment.offset.x, environment.offset.y);
    *record.texelSize = Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                 static_cast<float>(texture->GetGLWidth()), static_cast<float>(texture->GetGLHeight()));
    // Checked last, so a mismatch is logged with the environment and vectors already filled in. A
    // property declared kTexDimAny accepts every dimension.
    const int declared = environment.declaredDimension;
    if (declared != kTexDimAny && declared != textureDimension)
        ErrorStringObject(FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                                       GetTexDimensionName(textureDimension), GetTexDimensionName(declared),
                                       name.GetName()),
                          texture);
    return environment;
}

// The environment keeps the scale as given and the vector gets it times uvScale: x = 3 with
// uvScale.x = 0.5 stores 3 and 1.5.
void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    TextureProperty& record = GetOrCreateTextureProperty(name);
    TexEnv& environment = *record.texEnv;
    environment.SetScale(x, y);
    record.scaleOffset->x = x * environment.uvScale.x;
    record.scaleOffset->y = y * environment.uvScale.y;
}

void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    TextureProperty& record = GetOrCreateTextureProperty(name);
    record.texEnv->SetOffset(x, y);
    record.scaleOffset->z = x;
    record.scaleOffset->w = y;
}

// Rotation has no component in _ST, so only the environment changes.
void PropertySheet::SetTextureRotation(FastPropertyName name, float degrees)
{
    GetOrCreateTextureProperty(name).texEnv->SetRotation(degrees);
}

void PropertySheet::SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value)
{
    // Tested before the lookup so that a bad index does not create the property.
    if (component < 0 || component > 3)
        return;
    TextureProperty& record = GetOrCreateTextureProperty(name);
    TexEnv& environment = *record.texEnv;
    environment.SetPlacementComponent(component, value);
    (*record.scaleOffset)[component] = component < 2 ? value * environment.uvScale[component] : value;
}

// With t = 0.25, a float of 2 in from and 6 in to becomes 0.25 * 6 + 0.75 * 2 = 3. t is not
// clamped, so values outside 0..1 extrapolate. Names found only in to are not written, and entries
// of this sheet that from lacks keep their values.
void PropertySheet::LerpProperties(const PropertySheet& from, const PropertySheet& to, float t)
{
    for (const auto& entry : from.m_Floats)
        m_Floats[entry.first] = t * to.GetFloat(entry.first) + (1.0F - t) * entry.second;
    // Companion vectors stored in from's map are blended like any other vector; the texture
    // environments are not updated to match.
    for (const auto& entry : from.m_Vectors)
    {
        // Both references stay valid during the store, even when this sheet is from or to, because
        // the map moves no element and the blend is computed before it is assigned.
        const Vector4f& a = entry.second;
        const Vector4f& b = to.GetVector(entry.first);
        m_Vectors[entry.first] = Vector4f((1.0F - t) * a.x + t * b.x, (1.0F - t) * a.y + t * b.y,
                                          (1.0F - t) * a.z + t * b.z, (1.0F - t) * a.w + t * b.w);
    }
}

size_t PropertySheet::GetMemoryFootprint() const
{
    return sizeof(*this) + MapNodesSize(m_Floats) + MapNodesSize(m_Vectors) + MapNodesSize(m_Matrices) +
           MapNodesSize(m_TexEnvs);
}
} // namespace Lumenform
