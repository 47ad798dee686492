// Talmar::Material: a shader with the values of its properties. The saved sheet holds what the
// file stores; the runtime sheet, built lazily from the shader's defaults and the saved values, is
// what every draw reads and every setter writes. Also the owner's private copies, the materials
// made in code and the default material.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TalmarPropertySheet.h"
#include "Runtime/Utilities/LinkedList.h"

#include <memory>
#include <string>

class ShaderChannelBinding;
class Texture;
namespace Lumenform
{
class PropertySheet;
}

namespace Talmar
{
class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Material)
public:
    // Bit 31 of the render queue marks a queue chosen explicitly (kept when the shader changes).
    static const unsigned kExplicitQueueBit = 0x80000000u;

    Material(BaseAllocator* allocator, ObjectCreationMode mode);
    ~Material() override;

    // Lets shaders re-queue the materials built against them.
    static void InitializeClass();
    // Destroys the default material.
    static void CleanupClass();

    // ---- Object.
    // Drops the runtime sheet; it is rebuilt on next use.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Empties the saved sheet, saves the shader's defaults and builds the runtime sheet.
    void Reset() override;
    int GetMemoryFootprint() const override;

    // ---- Shader.
    // The shader, or the default shader when the reference resolves to nothing.
    Shader* GetShader() const;
    // A shader: saves its defaults (kept values stay) and rebuilds. Null: the default shader is used
    // and a queue no one chose follows it; the runtime sheet is left as it is.
    void SetShader(Shader* shader);
    int GetShaderInstanceID() const { return m_Shader.GetInstanceID(); }
    // Passes of the shader's first subshader.
    int GetPassCount() const;
    // The shader name of the dependency, or null.
    const std::string* GetShaderDependency(const std::string& name) const;
    // The shader's value of the tag, else the default.
    std::string GetTag(const std::string& tag, bool firstSubShaderOnly, const std::string& defaultValue) const;
    const ShaderChannelBinding* SetPass(int pass);
    const ShaderChannelBinding* SetPassWithShader(int pass, Shader* shader, int subShader);

    // ---- Render queue.
    int GetActualRenderQueue() const { return static_cast<int>(static_cast<unsigned>(m_CustomRenderQueue) & ~kExplicitQueueBit); }
    // The stored queue, bit 31 included.
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    // The script's setter: the queue is kept from then on.
    void SetRenderQueueExplicitly(int queue) { m_CustomRenderQueue = static_cast<int>(static_cast<unsigned>(queue) | kExplicitQueueBit); }

    // ---- Properties (each builds the runtime sheet first when it is missing).
    bool HasProperty(FastPropertyName name) const;
    float GetFloat(FastPropertyName name) const;
    void SetFloat(FastPropertyName name, float value);
    ColorRGBAf GetColor(FastPropertyName name) const;
    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    void SetColorIndexed(FastPropertyName name, int component, float value);
    Matrix4x4f GetMatrix(FastPropertyName name) const;
    void SetMatrix(FastPropertyName name, const Matrix4x4f& matrix);
    // The saved entry's texture (null without one).
    Texture* GetTexture(FastPropertyName name) const;
    void SetTexture(FastPropertyName name, Texture* texture);
    void SetTextureScale(FastPropertyName name, const Vector2f& scale);
    void SetTextureOffset(FastPropertyName name, const Vector2f& offset);
    void SetTextureRotation(FastPropertyName name, float degrees);
    void SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value);
    // From the runtime environment; (1, 1), (0, 0), (0, 0) for a name that is no texture property.
    Vector2f GetTextureScale(FastPropertyName name) const;
    Vector2f GetTextureOffset(FastPropertyName name) const;
    Vector2f GetTexturePivot(FastPropertyName name) const;

    // The runtime sheet (built when missing).
    Lumenform::PropertySheet& GetProperties() const;
    bool HasBuiltProperties() const { return m_Properties != nullptr; }
    // The shader's defaults with the saved values the shader declares; links the material to its
    // shader.
    void BuildProperties() const;
    const TalmarPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    TalmarPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    // The other's saved and runtime values; the shader stays.
    void CopyPropertiesFromMaterial(const Material& other);
    int GetOwnerInstanceID() const { return m_Owner; }

    // ---- Materials made in code.
    static Material* CreateMaterial(Shader& shader, int hideFlags);
    static Material* CreateMaterial(const Material& material, int hideFlags);
    // A new shader from the source and a material for it.
    static Material* CreateMaterialFromSource(const std::string& source, int hideFlags);
    // The owner's private copy of the material (null: the built-in "Default-Diffuse.mat", else the
    // default material): the material itself when it already is that owner's copy.
    static Material* GetInstantiatedMaterial(Material* material, Object* owner);
    // Blends the floats and vectors of from towards to into the destination's runtime sheet.
    static void Lerp(Material& destination, const Material& from, const Material& to, float t);

private:
    void DropProperties() const;
    static Material* MakeBare(int hideFlags);

    PPtr<Shader> m_Shader;
    mutable std::unique_ptr<Lumenform::PropertySheet> m_Properties;
    mutable int m_CustomRenderQueue = 2000;
    int m_Owner = 0;
    TalmarPropertySheet m_SavedProperties;
    mutable ListNode<Material> m_ShaderUserNode;
};

// Derived materials transfer the material's fields first.
template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

// A process-wide material without a shader (hide flags 13), made on first use: what a renderer
// without a material draws with.
Material* GetDefaultMaterial();
} // namespace Talmar
