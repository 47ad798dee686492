// The material binding group: the internal calls of Material (creation from a shader, a material or
// shader source; properties by name; passes; blending and copying), of MaterialPropertyBlock (the
// 192-byte override block) and of Shader (lookup, levels of detail, keywords, global properties).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MaterialBindings.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "External/lumenform/Library/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <memory>
#include <string>

using Talmar::Material;

namespace
{
ScriptMaterialPass gScriptPass;

MonoObject* WrapperOf(Object* object)
{
    return object != nullptr ? GetManagedWrapper(object) : nullptr;
}

// A material made by a constructor: kept across level loads while playing, bound to the script's
// object.
void BindCreatedMaterial(MonoObject* self, Material* material)
{
    DontDestroyOnLoadWhilePlaying(material->GetInstanceID());
    CreateManagedWrapper(self, material);
}

// The runtime sheet, built when it is not yet (a built one keeps the values scripts set).
void EnsureProperties(Material& material)
{
    if (!material.HasBuiltProperties())
        material.BuildProperties();
}

// ---- Material. ----

void Material_Internal_CreateWithString(MonoObject* self, MonoString* contents)
{
    Material* material = Material::CreateMaterialFromSource(ManagedStringToStdString(contents), 0);
    if (material == nullptr)
        return;
    DontDestroyOnLoadWhilePlaying(material->GetInstanceID());
    if (Shader* shader = material->GetShader())
        DontDestroyOnLoadWhilePlaying(shader->GetInstanceID());
    CreateManagedWrapper(self, material);
}

void Material_Internal_CreateWithShader(MonoObject* self, MonoObject* shaderWrapper)
{
    Shader* shader = ManagedObjectToNative<Shader>(shaderWrapper);
    if (shader == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    BindCreatedMaterial(self, Material::CreateMaterial(*shader, 0));
}

void Material_Internal_CreateWithMaterial(MonoObject* self, MonoObject* sourceWrapper)
{
    Material* source = ManagedObjectToNative<Material>(sourceWrapper);
    if (source == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    BindCreatedMaterial(self, Material::CreateMaterial(*source, 0));
}

MonoObject* Material_get_shader(MonoObject* self)
{
    Material* material = GraphicsSelf<Material>(self);
    return material != nullptr ? WrapperOf(material->GetShader()) : nullptr;
}

void Material_set_shader(MonoObject* self, MonoObject* shader)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetShader(ManagedObjectToNative<Shader>(shader));
}

int Material_get_passCount(MonoObject* self)
{
    Material* material = GraphicsSelf<Material>(self);
    return material != nullptr ? material->GetPassCount() : 0;
}

ManagedBool Material_SetPass(MonoObject* self, int pass)
{
    Material* material = GraphicsSelf<Material>(self);
    if (material == nullptr)
        return 0;
    const int passCount = material->GetPassCount();
    if (pass >= passCount)
    {
        GraphicsCallError(FormatString("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.",
                                       pass, material->GetName(), passCount));
        return 0;
    }
    // A negative pass names none: nothing is applied.
    if (pass < 0 || !CanUseMaterialPass(*material, pass))
        return 0;
    Shader* shader = material->GetShader();
    gScriptPass.shaderInstanceID = shader != nullptr ? shader->GetInstanceID() : 0;
    gScriptPass.channels = material->SetPass(pass);
    return gScriptPass.channels != nullptr;
}

int Material_get_renderQueue(MonoObject* self)
{
    Material* material = GraphicsSelf<Material>(self);
    if (material == nullptr)
        return 0;
    EnsureProperties(*material);
    return material->GetActualRenderQueue();
}

void Material_set_renderQueue(MonoObject* self, int queue)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetRenderQueueExplicitly(queue);
}

ManagedBool Material_HasProperty(MonoObject* self, MonoString* name)
{
    Material* material = GraphicsSelf<Material>(self);
    return material != nullptr && material->HasProperty(ManagedStringToPropertyName(name));
}

float Material_GetFloat(MonoObject* self, MonoString* name)
{
    Material* material = GraphicsSelf<Material>(self);
    return material != nullptr ? material->GetFloat(ManagedStringToPropertyName(name)) : 0.0F;
}

void Material_SetFloat(MonoObject* self, MonoString* name, float value)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetFloat(ManagedStringToPropertyName(name), value);
}

ColorRGBAf Material_GetColor(MonoObject* self, MonoString* name)
{
    Material* material = GraphicsSelf<Material>(self);
    return material != nullptr ? material->GetColor(ManagedStringToPropertyName(name))
                               : ColorRGBAf(0.0F, 0.0F, 0.0F, 0.0F);
}

void Material_INTERNAL_CALL_SetColor(MonoObject* self, MonoString* name, const ColorRGBAf* color)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetColor(ManagedStringToPropertyName(name), *color);
}

Matrix4x4f Material_GetMatrix(MonoObject* self, MonoString* name)
{
    Material* material = GraphicsSelf<Material>(self);
    if (material == nullptr)
        return Matrix4x4f::identity;
    EnsureProperties(*material);
    return material->GetMatrix(ManagedStringToPropertyName(name));
}

void Material_INTERNAL_CALL_SetMatrix(MonoObject* self, MonoString* name, const Matrix4x4f* matrix)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetMatrix(ManagedStringToPropertyName(name), *matrix);
}

MonoObject* Material_GetTexture(MonoObject* self, MonoString* name)
{
    Material* material = GraphicsSelf<Material>(self);
    if (material == nullptr)
        return nullptr;
    EnsureProperties(*material);
    return WrapperOf(material->GetTexture(ManagedStringToPropertyName(name)));
}

void Material_SetTexture(MonoObject* self, MonoString* name, MonoObject* texture)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetTexture(ManagedStringToPropertyName(name), ManagedObjectToNative<Texture>(texture));
}

#define TALMAR_TEXTURE_PLACEMENT_GET(Name, Getter)                                                                     \
    void Material_Internal_Get##Name(MonoObject* self, MonoString* name, Vector2f* out)                                \
    {                                                                                                                  \
        if (Material* material = GraphicsSelf<Material>(self))                                                         \
        {                                                                                                              \
            EnsureProperties(*material);                                                                               \
            *out = material->Getter(ManagedStringToPropertyName(name));                                                \
        }                                                                                                              \
    }
TALMAR_TEXTURE_PLACEMENT_GET(TextureScale, GetTextureScale)
TALMAR_TEXTURE_PLACEMENT_GET(TextureOffset, GetTextureOffset)
TALMAR_TEXTURE_PLACEMENT_GET(TexturePivot, GetTexturePivot)
#undef TALMAR_TEXTURE_PLACEMENT_GET

void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetTextureScale(ManagedStringToPropertyName(name), *scale);
}

void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset)
{
    if (Material* material = GraphicsSelf<Material>(self))
        material->SetTextureOffset(ManagedStringToPropertyName(name), *offset);
}

MonoString* Material_GetTag(MonoObject* self, MonoString* tag, ManagedBool searchFallbacks, MonoString* defaultValue)
{
    Material* material = GraphicsSelf<Material>(self);
    if (material == nullptr)
        return nullptr;
    const std::string tagName = ManagedStringToStdString(tag);
    const std::string fallback = ManagedStringToStdString(defaultValue);
    return StdStringToManagedString(material->GetTag(tagName, searchFallbacks == 0, fallback));
}

void Material_Lerp(MonoObject* self, MonoObject* startWrapper, MonoObject* endWrapper, float t)
{
    Material* start = GraphicsSelf<Material>(startWrapper);
    if (start == nullptr)
        return;
    Material* end = GraphicsSelf<Material>(endWrapper);
    if (end == nullptr)
        return;
    Material* material = GraphicsSelf<Material>(self);
    if (material == nullptr)
        return;
    Material::Lerp(*material, *start, *end, std::min(std::max(t, 0.0F), 1.0F));
}

// A missing target raises before the source is looked at.
void Material_CopyPropertiesFromMaterial(MonoObject* self, MonoObject* sourceWrapper)
{
    Material* material = GraphicsSelf<Material>(self);
    if (material == nullptr)
        return;
    Material* source = ManagedObjectToNative<Material>(sourceWrapper);
    if (source == nullptr)
    {
        GraphicsCallError("Trying to copy properties from null material.");
        return;
    }
    material->CopyPropertiesFromMaterial(*source);
}

// ---- MaterialPropertyBlock: the native block lives in the managed object's pointer field. ----

MonoClassField* BlockField(MonoObject* self)
{
    static MonoClassField* field = nullptr;
    if (field == nullptr)
        field = mono_class_get_field_from_name(mono_object_get_class(self), "m_Ptr");
    return field;
}

MaterialPropertyBlock* BlockOf(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    MaterialPropertyBlock* block = nullptr;
    if (MonoClassField* field = BlockField(self))
        mono_field_get_value(self, field, &block);
    // A block whose constructor never ran (or was destroyed) has nothing to write into.
    if (block == nullptr)
        RaiseNullReferenceException();
    return block;
}

void MaterialPropertyBlock_InitBlock(MonoObject* self)
{
    MonoClassField* field = self != nullptr ? BlockField(self) : nullptr;
    if (field == nullptr)
        return;
    MaterialPropertyBlock* block = MaterialPropertyBlock::Create();
    mono_field_set_value(self, field, &block);
}

void MaterialPropertyBlock_DestroyBlock(MonoObject* self)
{
    MonoClassField* field = self != nullptr ? BlockField(self) : nullptr;
    if (field == nullptr)
        return;
    MaterialPropertyBlock* block = nullptr;
    mono_field_get_value(self, field, &block);
    MaterialPropertyBlock::Release(block);
    block = nullptr;
    mono_field_set_value(self, field, &block);
}

void MaterialPropertyBlock_Clear(MonoObject* self)
{
    if (MaterialPropertyBlock* block = BlockOf(self))
        block->Clear();
}

// A full block drops the entry; the first drop is reported so the lost value does not go unseen.
void ReportDroppedEntry(bool added)
{
    static bool reported = false;
    if (added || reported)
        return;
    reported = true;
    GraphicsCallError("MaterialPropertyBlock is full (192 bytes): the property was not added");
}

FastPropertyName PropertyID(int nameID)
{
    FastPropertyName name;
    name.index = nameID;
    return name;
}

void MaterialPropertyBlock_AddFloat(MonoObject* self, int nameID, float value)
{
    if (MaterialPropertyBlock* block = BlockOf(self))
        ReportDroppedEntry(block->AddFloat(PropertyID(nameID), value));
}

void MaterialPropertyBlock_INTERNAL_CALL_AddVector(MonoObject* self, int nameID, const Vector4f* value)
{
    if (MaterialPropertyBlock* block = BlockOf(self))
        ReportDroppedEntry(block->AddVector(PropertyID(nameID), *value));
}

void MaterialPropertyBlock_INTERNAL_CALL_AddColor(MonoObject* self, int nameID, const ColorRGBAf* color)
{
    if (MaterialPropertyBlock* block = BlockOf(self))
        ReportDroppedEntry(block->AddVector(PropertyID(nameID), Vector4f(color->r, color->g, color->b, color->a)));
}

void MaterialPropertyBlock_INTERNAL_CALL_AddMatrix(MonoObject* self, int nameID, const Matrix4x4f* value)
{
    if (MaterialPropertyBlock* block = BlockOf(self))
        ReportDroppedEntry(block->AddMatrix(PropertyID(nameID), *value));
}

// ---- Shader. ----

MonoObject* Shader_Find(MonoString* name)
{
    return WrapperOf(Shader::Find(ManagedStringToStdString(name)));
}

MonoObject* Shader_FindBuiltin(MonoString* name)
{
    return WrapperOf(GetBuiltinResourceManager().GetResource<Shader>(ManagedStringToStdString(name)));
}

int Shader_PropertyToID(MonoString* name)
{
    return ManagedStringToPropertyName(name).index;
}

ManagedBool Shader_get_isSupported(MonoObject* self)
{
    Shader* shader = GraphicsSelf<Shader>(self);
    return shader != nullptr && shader->IsSupported();
}

int Shader_get_renderQueue(MonoObject* self)
{
    Shader* shader = GraphicsSelf<Shader>(self);
    if (shader == nullptr)
        return 0;
    Lumenform::IntShader* parsed = shader->GetLumenformShader();
    return parsed != nullptr ? parsed->queue : 0;
}

int Shader_get_maximumLOD(MonoObject* self)
{
    Shader* shader = GraphicsSelf<Shader>(self);
    return shader != nullptr ? shader->GetMaximumLOD() : 0;
}

void Shader_set_maximumLOD(MonoObject* self, int lod)
{
    if (Shader* shader = GraphicsSelf<Shader>(self))
        shader->SetMaximumLOD(lod);
}

int Shader_get_globalMaximumLOD()
{
    return Shader::GetGlobalMaximumLOD();
}

void Shader_set_globalMaximumLOD(int lod)
{
    Shader::SetGlobalMaximumLOD(lod);
}

// Indices 0..31 (after the modulo) name a bit of the global mask; higher ones change nothing.
void SetKeywordBit(MonoString* name, bool enabled)
{
    const int index = ShaderKeyword::Create(ManagedStringToStdString(name)) % 256;
    if (index < 0 || index >= 32)
        return;
    const uint32_t bit = 1u << index;
    gShaderKeywords = enabled ? (gShaderKeywords | bit) : (gShaderKeywords & ~bit);
}

void Shader_EnableKeyword(MonoString* name)
{
    SetKeywordBit(name, true);
}

void Shader_DisableKeyword(MonoString* name)
{
    SetKeywordBit(name, false);
}

void Shader_SetGlobalFloat(MonoString* name, float value)
{
    Lumenform::GetGlobalProperties().SetFloat(ManagedStringToPropertyName(name), value);
}

void Shader_INTERNAL_CALL_SetGlobalColor(MonoString* name, const ColorRGBAf* color)
{
    Lumenform::GetGlobalProperties().SetVector(ManagedStringToPropertyName(name),
                                               Vector4f(color->r, color->g, color->b, color->a));
}

void Shader_INTERNAL_CALL_SetGlobalMatrix(MonoString* name, const Matrix4x4f* matrix)
{
    Lumenform::GetGlobalProperties().SetMatrix(ManagedStringToPropertyName(name), *matrix);
}

void Shader_SetGlobalTexture(MonoString* name, MonoObject* textureWrapper)
{
    Texture* texture = ManagedObjectToNative<Texture>(textureWrapper);
    if (texture == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    Lumenform::GetGlobalProperties().SetTexture(ManagedStringToPropertyName(name), texture);
}

// A global texture that is not set has no environment: the two calls below then do nothing.
void Shader_SetGlobalTextureMatrixName(MonoString* textureName, MonoString* matrixName)
{
    const FastPropertyName texture = ManagedStringToPropertyName(textureName);
    const FastPropertyName matrix = ManagedStringToPropertyName(matrixName);
    if (Lumenform::TexEnv* environment = Lumenform::GetGlobalProperties().GetTexEnv(texture))
    {
        environment->matrixName = matrix;
        environment->identityMatrix = false;
    }
}

void Shader_SetGlobalTexGenMode(MonoString* textureName, int mode)
{
    if (Lumenform::TexEnv* environment = Lumenform::GetGlobalProperties().GetTexEnv(ManagedStringToPropertyName(textureName)))
        environment->SetTexGen(mode);
}

void Shader_WarmupAllShaders()
{
    WarmupAllShaders();
}

const InternalCallEntry kMaterialBindings[] = {
    // Shader (18)
    TALMAR_GFX_CALL(Shader, Find),
    TALMAR_GFX_CALL(Shader, FindBuiltin),
    TALMAR_GFX_CALL(Shader, get_isSupported),
    TALMAR_GFX_CALL(Shader, EnableKeyword),
    TALMAR_GFX_CALL(Shader, DisableKeyword),
    TALMAR_GFX_PROPERTY(Shader, maximumLOD),
    TALMAR_GFX_PROPERTY(Shader, globalMaximumLOD),
    TALMAR_GFX_CALL(Shader, get_renderQueue),
    TALMAR_GFX_CALL(Shader, SetGlobalFloat),
    TALMAR_GFX_CALL(Shader, INTERNAL_CALL_SetGlobalColor),
    TALMAR_GFX_CALL(Shader, INTERNAL_CALL_SetGlobalMatrix),
    TALMAR_GFX_CALL(Shader, SetGlobalTexture),
    TALMAR_GFX_CALL(Shader, SetGlobalTexGenMode),
    TALMAR_GFX_CALL(Shader, SetGlobalTextureMatrixName),
    TALMAR_GFX_CALL(Shader, PropertyToID),
    TALMAR_GFX_CALL(Shader, WarmupAllShaders),
    // Material (26)
    TALMAR_GFX_CALL(Material, Internal_CreateWithString),
    TALMAR_GFX_CALL(Material, Internal_CreateWithShader),
    TALMAR_GFX_CALL(Material, Internal_CreateWithMaterial),
    TALMAR_GFX_PROPERTY(Material, shader),
    TALMAR_GFX_CALL(Material, INTERNAL_CALL_SetColor),
    TALMAR_GFX_CALL(Material, GetColor),
    TALMAR_GFX_CALL(Material, SetTexture),
    TALMAR_GFX_CALL(Material, GetTexture),
    TALMAR_GFX_CALL(Material, Internal_GetTextureOffset),
    TALMAR_GFX_CALL(Material, Internal_GetTextureScale),
    TALMAR_GFX_CALL(Material, Internal_GetTexturePivot),
    TALMAR_GFX_CALL(Material, INTERNAL_CALL_SetTextureOffset),
    TALMAR_GFX_CALL(Material, INTERNAL_CALL_SetTextureScale),
    TALMAR_GFX_CALL(Material, INTERNAL_CALL_SetMatrix),
    TALMAR_GFX_CALL(Material, GetMatrix),
    TALMAR_GFX_CALL(Material, SetFloat),
    TALMAR_GFX_CALL(Material, GetFloat),
    TALMAR_GFX_CALL(Material, HasProperty),
    TALMAR_GFX_CALL(Material, GetTag),
    TALMAR_GFX_CALL(Material, Lerp),
    TALMAR_GFX_CALL(Material, get_passCount),
    TALMAR_GFX_CALL(Material, SetPass),
    TALMAR_GFX_PROPERTY(Material, renderQueue),
    TALMAR_GFX_CALL(Material, CopyPropertiesFromMaterial),
    // MaterialPropertyBlock (7)
    TALMAR_GFX_CALL(MaterialPropertyBlock, InitBlock),
    TALMAR_GFX_CALL(MaterialPropertyBlock, DestroyBlock),
    TALMAR_GFX_CALL(MaterialPropertyBlock, AddFloat),
    TALMAR_GFX_CALL(MaterialPropertyBlock, INTERNAL_CALL_AddVector),
    TALMAR_GFX_CALL(MaterialPropertyBlock, INTERNAL_CALL_AddColor),
    TALMAR_GFX_CALL(MaterialPropertyBlock, INTERNAL_CALL_AddMatrix),
    TALMAR_GFX_CALL(MaterialPropertyBlock, Clear),
};
} // namespace

const ScriptMaterialPass& GetScriptMaterialPass()
{
    return gScriptPass;
}

void ForgetScriptMaterialPass()
{
    gScriptPass = ScriptMaterialPass();
}

void RegisterMaterialInternalCalls()
{
    AddInternalCalls(kMaterialBindings);
}
