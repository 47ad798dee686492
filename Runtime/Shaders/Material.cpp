// Talmar::Material: saved and runtime property sheets, shader changes, render queues, private
// copies and the materials made in code.
#include "Runtime/Shaders/Material.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

using Talmar::Material;

// Keeps a material's values in two sheets: the saved one, which is serialised, and a runtime one,
// which GetProperties builds on demand and passes are drawn with. Loading drops the runtime sheet,
// and the next use rebuilds it from the shader's declarations overlaid with the saved values.
// Scalar, colour and texture setters write to both sheets, but to the saved one only where it
// already has an entry. The render queue follows the shader until bit 31 marks it as chosen. A
// list node ties the material to its own shader's users, and it is unlinked whenever the runtime
// sheet is dropped.
IMPLEMENT_CLASS_HAS_INIT(Material)

namespace Talmar
{
namespace
{
// An instance ID, not a pointer, so that a default material destroyed elsewhere is noticed by the
// lookup; 0 means none has been made.
int gDefaultMaterialID = 0;

// The shader's queue without the explicit mark (2000 while it has no runtime shader).
int ShaderQueue(const Shader& shader)
{
    const Lumenform::IntShader* runtime = shader.GetLumenformShader();
    const int queue = runtime != nullptr ? runtime->queue : Lumenform::kDefaultRenderQueue;
    // A mark carried over from the shader would make BuildProperties treat the queue as chosen and
    // stop following later shaders. For example, 0x80000BB8 becomes 3000.
    return static_cast<int>(static_cast<unsigned>(queue) & ~Material::kExplicitQueueBit);
}

// Setters update only saved entries that exist, so these defaults are what lets later changes to
// the shader's properties survive a rebuild. A shader without a runtime form or properties adds
// nothing.
void AddDefaultsOf(TalmarPropertySheet& saved, const Shader& shader)
{
    const Lumenform::IntShader* runtime = shader.GetLumenformShader();
    if (runtime != nullptr && runtime->properties != nullptr)
        saved.AddShaderDefaults(*runtime->properties);
}

Vector4f ToVector(const ColorRGBAf& c)
{
    return Vector4f(c.r, c.g, c.b, c.a);
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(Material)

void Material::InitializeClass()
{
    // The getter hands over the stored queue with bit 31 included, and the setter stores its
    // argument as given, so a caller that wants to keep the mark must pass it back.
    ShaderMaterialQueueAccess access;
    access.getCustomRenderQueue = [](Material& material) { return material.GetCustomRenderQueue(); };
    access.setCustomRenderQueue = [](Material& material, int queue) { material.SetCustomRenderQueue(queue); };
    Shader::SetMaterialQueueAccess(access);
}

void Material::CleanupClass()
{
    // Nothing is destroyed when the ID no longer resolves. Clearing it afterwards makes the next
    // GetDefaultMaterial create a new one.
    if (Object* material = Object::IDToPointer(gDefaultMaterialID))
        DestroyObject(material);
    gDefaultMaterialID = 0;
    Shader::SetMaterialQueueAccess(ShaderMaterialQueueAccess());
}

Material::Material(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode), m_ShaderUserNode(this)
{
}

Material::~Material()
{
    // Takes the node out of the shader's user list, which must not lead to a destroyed material.
    DropProperties();
}

// Const because the sheet and the node are mutable: const readers reach this through GetProperties
// and BuildProperties.
void Material::DropProperties() const
{
    m_Properties.reset();
    m_ShaderUserNode.RemoveFromList();
}

void Material::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A sheet built before the load reflects the old shader and saved values, so it must go.
    DropProperties();
}

void Material::Reset()
{
    Super::Reset();
    DropProperties();
    m_SavedProperties.Clear();
    // The defaults go in after the clear and before the build, which reads them back from the
    // saved sheet. A queue marked explicit survives the reset.
    AddDefaultsOf(m_SavedProperties, *GetShader());
    BuildProperties();
}

int Material::GetMemoryFootprint() const
{
    // Counts the runtime sheet only if it exists; asking for the size does not build it.
    return static_cast<int>(sizeof(Material)) + (m_Properties != nullptr ? static_cast<int>(m_Properties->GetMemoryFootprint()) : 0);
}

// ---- Shader.

Shader* Material::GetShader() const
{
    Shader* shader = m_Shader;
    return shader != nullptr ? shader : GetDefaultShader();
}

void Material::SetShader(Shader* shader)
{
    // In the null case this is the only unlinking, since BuildProperties is not reached there.
    m_ShaderUserNode.RemoveFromList();
    if (shader != nullptr)
    {
        // The reference must be set first, because BuildProperties finds the shader through
        // GetShader.
        m_Shader = shader;
        AddDefaultsOf(m_SavedProperties, *shader);
        BuildProperties();
        return;
    }
    m_Shader = nullptr;
    // An unmarked 2000 is replaced by the default shader's queue, while 0x80000BB8 (3000 with the
    // mark) stays.
    if ((static_cast<unsigned>(m_CustomRenderQueue) & kExplicitQueueBit) == 0)
        m_CustomRenderQueue = ShaderQueue(*GetDefaultShader());
}

int Material::GetPassCount() const
{
    const Lumenform::IntShader* runtime = GetShader()->GetLumenformShader();
    if (runtime == nullptr || runtime->subShaders.empty())
        return 0;
    // Counts subshader 0 because SetPass draws from that one.
    return runtime->subShaders[0]->GetPassCount();
}

const std::string* Material::GetShaderDependency(const std::string& name) const
{
    // Reads the reference itself rather than GetShader, so a material without a shader answers
    // null instead of the default shader's dependency.
    Shader* shader = m_Shader;
    if (shader == nullptr || shader->GetLumenformShader() == nullptr)
        return nullptr;
    return shader->GetLumenformShader()->GetDependency(name);
}

std::string Material::GetTag(const std::string& tag, bool firstSubShaderOnly, const std::string& defaultValue) const
{
    Shader* shader = m_Shader;
    if (shader == nullptr || shader->GetLumenformShader() == nullptr)
        return defaultValue;
    // Tag names and values are both interned IDs: the name is turned into an ID, the shader
    // answers with a value ID or -1, and that ID is turned back into text.
    const int value = shader->GetLumenformShader()->GetTag(Lumenform::TagNameToID(tag.c_str()), firstSubShaderOnly);
    if (value == -1)
        return defaultValue;
    const char* text = Lumenform::TagIDToName(value);
    return text != nullptr ? text : defaultValue;
}

const ShaderChannelBinding* Material::SetPass(int pass)
{
    return GetShader()->SetPass(0, pass, &GetProperties());
}

const ShaderChannelBinding* Material::SetPassWithShader(int pass, Shader* shader, int subShader)
{
    // Checked before GetProperties so that a null shader does not trigger a build. The values
    // passed on are this material's, even though the shader is another one.
    if (shader == nullptr)
        return nullptr;
    return shader->SetPass(subShader, pass, &GetProperties());
}

// ---- The runtime sheet.

Lumenform::PropertySheet& Material::GetProperties() const
{
    if (m_Properties == nullptr)
        BuildProperties();
    return *m_Properties;
}

// Starts over from a new sheet, so values held only in the old runtime sheet, such as matrices,
// are lost. Const because the first read of a property may end up here.
void Material::BuildProperties() const
{
    DropProperties();
    Shader* shader = GetShader();
    // The queue is not among the transferred fields, so a loaded material gets its shader's queue
    // at this point.
    if ((static_cast<unsigned>(m_CustomRenderQueue) & kExplicitQueueBit) == 0)
        m_CustomRenderQueue = ShaderQueue(*shader);
    m_Properties = shader->CreatePropertySheet();
    Lumenform::PropertySheet& sheet = *m_Properties;

    // Only what the shader declares takes a saved value; the other saved values wait in the saved
    // sheet for a shader that declares them.
    for (const auto& [name, value] : sheet.GetFloats())
    {
        auto saved = m_SavedProperties.m_Floats.find(name);
        if (saved != m_SavedProperties.m_Floats.end())
            sheet.SetFloat(name, saved->second);
    }
    for (const auto& [name, value] : sheet.GetVectors())
    {
        auto saved = m_SavedProperties.m_Colors.find(name);
        if (saved != m_SavedProperties.m_Colors.end())
            sheet.SetVector(name, ToVector(saved->second));
    }
    // A texture property without a saved entry keeps the texture and placement the shader's sheet
    // came with.
    for (const auto& [name, property] : sheet.GetTexEnvs())
    {
        auto saved = m_SavedProperties.m_TexEnvs.find(name);
        if (saved == m_SavedProperties.m_TexEnvs.end())
            continue;
        const TalmarTexEnv& env = saved->second;
        sheet.SetTextureWithPlacement(name, env.m_Texture, env.m_Scale.x, env.m_Scale.y, env.m_Offset.x, env.m_Offset.y,
                                      env.m_Pivot.x, env.m_Pivot.y, env.m_Rotation);
    }

    // Tests m_Shader, not the local from GetShader, so a material that merely falls back to the
    // default shader is not listed as its user. DropProperties above has already unlinked the
    // node.
    if (Shader* linked = m_Shader)
        linked->AddMaterialUser(m_ShaderUserNode);
}

void Material::CopyPropertiesFromMaterial(const Material& other)
{
    if (&other == this)
        return;
    m_SavedProperties = other.m_SavedProperties;
    // Builds the other's sheet first if needed, then copies it whole, so values that live only at
    // runtime come across too. Until the next build, the sheet has the names of the other's
    // shader, not of this one's.
    m_Properties = std::make_unique<Lumenform::PropertySheet>(other.GetProperties());
    // The other's queue is not taken: an explicit queue stays, and any other is derived again from
    // this material's own shader.
    if ((static_cast<unsigned>(m_CustomRenderQueue) & kExplicitQueueBit) == 0)
        m_CustomRenderQueue = ShaderQueue(*GetShader());
}

// ---- Properties.

bool Material::HasProperty(FastPropertyName name) const
{
    return GetProperties().HasProperty(name);
}

float Material::GetFloat(FastPropertyName name) const
{
    return GetProperties().GetFloat(name);
}

// A name without a saved entry changes only the runtime sheet, so its value lasts until the next
// rebuild. The colour and texture setters follow the same rule.
void Material::SetFloat(FastPropertyName name, float value)
{
    auto saved = m_SavedProperties.m_Floats.find(name);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    GetProperties().SetFloat(name, value);
}

ColorRGBAf Material::GetColor(FastPropertyName name) const
{
    const Vector4f& v = GetProperties().GetVector(name);
    return ColorRGBAf(v.x, v.y, v.z, v.w);
}

void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    GetProperties().SetVector(name, ToVector(color));
}

void Material::SetColorIndexed(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_Colors.find(name);
    // Indexing from r relies on the four channels lying one after another: component 2 writes b.
    if (saved != m_SavedProperties.m_Colors.end())
        (&saved->second.r)[component] = value;
    GetProperties().SetVectorComponent(name, component, value);
}

Matrix4x4f Material::GetMatrix(FastPropertyName name) const
{
    const Matrix4x4f* m = GetProperties().GetMatrix(name);
    // A name without a matrix gives a default-constructed one.
    return m != nullptr ? *m : Matrix4x4f();
}

void Material::SetMatrix(FastPropertyName name, const Matrix4x4f& matrix)
{
    // Matrices have no place in the saved sheet as used here, so they must be set again after a
    // rebuild.
    GetProperties().SetMatrix(name, matrix);
}

Texture* Material::GetTexture(FastPropertyName name) const
{
    // Unlike the other getters, this reads the saved sheet and does not build the runtime one.
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? static_cast<Texture*>(saved->second.m_Texture) : nullptr;
}

void Material::SetTexture(FastPropertyName name, Texture* texture)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = texture;
    GetProperties().SetTexture(name, texture);
}

void Material::SetTextureScale(FastPropertyName name, const Vector2f& scale)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    GetProperties().SetTextureScale(name, scale.x, scale.y);
}

void Material::SetTextureOffset(FastPropertyName name, const Vector2f& offset)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    GetProperties().SetTextureOffset(name, offset.x, offset.y);
}

void Material::SetTextureRotation(FastPropertyName name, float degrees)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Rotation = degrees;
    GetProperties().SetTextureRotation(name, degrees);
}

void Material::SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        // Components 0 and 1 are scale x and y, 2 and 3 are offset x and y. For example, 3 picks
        // the offset, and as an odd number its y.
        Vector2f& target = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        (component % 2 == 0 ? target.x : target.y) = value;
    }
    GetProperties().SetTextureScaleOffsetComponent(name, component, value);
}

Vector2f Material::GetTextureScale(FastPropertyName name) const
{
    const Lumenform::TexEnv* env = GetProperties().GetTexEnv(name);
    return env != nullptr ? env->scale : Vector2f(1.0F, 1.0F);
}

Vector2f Material::GetTextureOffset(FastPropertyName name) const
{
    const Lumenform::TexEnv* env = GetProperties().GetTexEnv(name);
    return env != nullptr ? env->offset : Vector2f(0.0F, 0.0F);
}

Vector2f Material::GetTexturePivot(FastPropertyName name) const
{
    const Lumenform::TexEnv* env = GetProperties().GetTexEnv(name);
    return env != nullptr ? env->pivot : Vector2f(0.0F, 0.0F);
}

// ---- Materials made in code.

Material* Material::MakeBare(int hideFlags)
{
    // Gives no name and no shader; the CreateMaterial overloads fill these in before they build
    // the sheet.
    Material* material = CreateObjectFromCode<Material>(kInstantiateOrCreateFromCodeAwakeFromLoad);
    material->SetHideFlags(hideFlags);
    return material;
}

Material* Material::CreateMaterial(Shader& shader, int hideFlags)
{
    Material* material = MakeBare(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = &shader;
    AddDefaultsOf(material->m_SavedProperties, shader);
    // One build at the end sets the sheet, the queue and the link to the shader together, so the
    // fields above can be assigned directly.
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterial(const Material& source, int hideFlags)
{
    Material* material = MakeBare(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    // Only saved values are taken from the source. Its runtime-only values and an explicit queue
    // stay behind, unlike in GetInstantiatedMaterial.
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialFromSource(const std::string& source, int hideFlags)
{
    Shader* shader = NewObject<Shader>();
    shader->Reset();
    // The shader is an object of its own, so it needs the same hide flags as the material that
    // refers to it.
    shader->SetHideFlags(hideFlags);
    shader->SetScript(source);
    return CreateMaterial(*shader, hideFlags);
}

Material* Material::GetInstantiatedMaterial(Material* material, Object* owner)
{
    if (material == nullptr)
        material = GetBuiltinResourceManager().GetResource<Material>("Default-Diffuse.mat");
    // Without the built-in resources the default material stands in.
    if (material == nullptr)
        material = GetDefaultMaterial();
    const int ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    // With owner ID 42, a shared material (owner 0) is copied and the copy stores 42, so passing
    // that copy in again returns it unchanged. Without an owner the ID is 0, which matches any
    // material that is nobody's copy. Another owner's copy is copied again and gains a second "
    // (Instance)".
    if (material->m_Owner == ownerID)
        return material;

    Material* copy = CreateObjectFromCode<Material>(kInstantiateOrCreateFromCodeAwakeFromLoad);
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_Owner = ownerID;
    copy->DropProperties();
    // An unbuilt source leaves the copy unbuilt too, and its first use builds it from the saved
    // values. A built one is duplicated, so runtime-only values carry over.
    if (material->m_Properties != nullptr)
        copy->m_Properties = std::make_unique<Lumenform::PropertySheet>(*material->m_Properties);
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    // Linked here because copying a finished sheet bypasses BuildProperties, which otherwise does
    // it.
    if (Shader* shader = copy->m_Shader)
        shader->AddMaterialUser(copy->m_ShaderUserNode);
    return copy;
}

void Material::Lerp(Material& destination, const Material& from, const Material& to, float t)
{
    // Keeps the blend between the two ends: 1.5 acts as 1. The result goes only to the
    // destination's runtime sheet, so a rebuild discards it.
    t = std::clamp(t, 0.0F, 1.0F);
    destination.GetProperties().LerpProperties(from.GetProperties(), to.GetProperties(), t);
}

Material* GetDefaultMaterial()
{
    // Created again when the ID is 0 or its object is gone, so callers should ask each time rather
    // than keep the pointer.
    if (Object* existing = Object::IDToPointer(gDefaultMaterialID))
        return static_cast<Material*>(existing);
    // No shader of its own: it draws with the default shader.
    Material* material = CreateObjectFromCode<Material>(kInstantiateOrCreateFromCodeAwakeFromLoad);
    material->SetHideFlags(kHideAndDontSave);
    gDefaultMaterialID = material->GetInstanceID();
    return material;
}
} // namespace Talmar
