// Shader: a text asset whose text is Lumenform source. Loading it (or replacing its text) parses the
// text into the runtime shader the materials draw with; text this device cannot use falls back to
// the shared error shader, which draws magenta. Also the default shader, shaders by name, the
// maximum levels of detail and the reload and clean-up of every shader.
#pragma once

#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Utilities/LinkedList.h"

#include <memory>
#include <string>

class ShaderChannelBinding;
namespace Lumenform
{
class IntShader;
class Pass;
class PropertySheet;
} // namespace Lumenform
namespace Talmar
{
class Material;
}

// What a shader needs of the materials linked to it: their render queue (bit 31 marks a queue a
// script set). The material code fills it; without it queues are left alone.
struct ShaderMaterialQueueAccess
{
    int (*getCustomRenderQueue)(Talmar::Material& material) = nullptr;
    void (*setCustomRenderQueue)(Talmar::Material& material, int queue) = nullptr;
};

class Shader : public TextAsset
{
    REGISTER_DERIVED_CLASS(Shader, TextAsset)
    DECLARE_OBJECT_SERIALIZE(Shader)
public:
    // Starts with the error shader (made with the first shader), post-processed unless it is made on
    // the loading thread.
    Shader(BaseAllocator* allocator, ObjectCreationMode mode);
    // Deletes its own runtime shader, leaves the script mapper when not persistent, unlinks its
    // materials.
    ~Shader() override;

    // Shaders by name for fallbacks, dependencies and UsePass go through the script mapper; the
    // device's resource reload parses every shader again.
    static void InitializeClass();
    static void CleanupClass();

    // ---- Object.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Drops the error shader so the main thread parses the text when the shader is awoken or looked up.
    void PrepareOnLoadingThread() override;
    // The name the text declares.
    const char* GetName() const override { return m_ParsedName.c_str(); }

    // ---- TextAsset.
    using TextAsset::SetScript;
    // Stores the text and parses it; true when the result is not the error shader.
    bool SetScript(const std::string& script, bool rawBytes) override;
    std::string GetScriptClassName() const override { return m_ParsedName; }

    // ---- The runtime shader.
    bool IsSupported() const;
    // The runtime shader (the error shader while the text is unusable; null only while it waits to
    // be parsed).
    Lumenform::IntShader* GetLumenformShader() const { return m_ParsedShader; }
    // Applies that pass of that subshader; the channels it needs, or null (a grab pass, an index out
    // of range).
    const ShaderChannelBinding* SetPass(int subShader, int pass, const Lumenform::PropertySheet* sheet);
    // A copy of the shader's default properties.
    std::unique_ptr<Lumenform::PropertySheet> CreatePropertySheet() const;
    Lumenform::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Lumenform::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // The first subshader whose tag maps to the value, -1 when none.
    int FindSubShaderWithTag(int tag, int value) const;
    bool NeedsParsing() const { return m_NeedsParsing; }

    // ---- Materials built against this shader (not owned).
    void AddMaterialUser(ListNode<Talmar::Material>& node) { m_Materials.push_back(node); }
    size_t GetMaterialUserCount() const { return m_Materials.size(); }
    static void SetMaterialQueueAccess(const ShaderMaterialQueueAccess& access);

    // ---- Levels of detail. -1: the global maximum holds.
    int GetMaximumLOD() const;
    // When it changes: subshaders are chosen again and linked materials whose queue no script set
    // take the shader's queue.
    void SetMaximumLOD(int lod);
    static int GetGlobalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);

    // The shader the script mapper lists under the name (parsed first when it waits), or null.
    static Shader* Find(const std::string& name);
    // The shared runtime shader of unusable text, made on first use.
    static Lumenform::IntShader* GetErrorShader();

private:
    template <class TransferFunction> void TransferDependencies(TransferFunction& transfer);
    // Parses the text into the runtime shader (the error shader when unusable), then post-processes.
    void ParseAndPostLoad();
    void Parse();
    // Chooses subshaders and finds the shadow passes.
    void PostLoad();
    void ReplaceParsedShader(Lumenform::IntShader* shader);
    void UpdateMaterialQueues();

    friend Shader* GetDefaultShader();
    friend void ReloadAllShaders();
    friend void CleanupShaders();
    friend Lumenform::IntShader* FindShaderForLookup(const std::string& name, int& outInstanceID);

    Lumenform::IntShader* m_ParsedShader = nullptr; // owned unless it is the error shader
    Lumenform::Pass* m_ShadowCasterPass = nullptr;
    Lumenform::Pass* m_ShadowCollectorPass = nullptr;
    List<Talmar::Material> m_Materials;
    std::string m_ParsedName;
    bool m_NeedsParsing = false;
};

// The shader of materials without one (hide flags 13), made on first use; graphics start-up makes it.
Shader* GetDefaultShader();
// Parses every loaded shader again (ReloadGraphicsResources with kGfxReloadShaders, after the device
// lost its resources).
void ReloadAllShaders();
// Engine shutdown: deletes the error shader and the default shader, then the shader runtime's
// globals.
void CleanupShaders();
// The graphics start-up of shaders: the shader runtime's globals, then the default shader.
void InitializeShaders();
