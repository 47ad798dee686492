// Shader assets: parsing, the error and default shaders, shaders by name and levels of detail.
#include "Runtime/Shaders/Shader.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <type_traits>
#include <vector>

// Turns shader text into runtime shaders and keeps them usable through lookups, reloads and
// shutdown. Text enters through AwakeAfterLoad or SetScript; Parse stores the result, or the
// shared gErrorShader for unusable text, and PostLoad then chooses subshaders and caches the
// shadow passes. A shader prepared on the loading thread just carries m_NeedsParsing, and a lookup
// by name parses it on demand. Owned runtime shaders are dropped through ReplaceParsedShader,
// which spares the shared one. InitializeShaders makes the shared objects, and CleanupShaders
// takes them down in reverse order: default shader, error shader, globals.
IMPLEMENT_CLASS_HAS_INIT(Shader)

namespace
{
const char kErrorShaderSource[] =
    "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off SetTexture[_Dummy] "
    "{ constantColor (1,0,1,1) combine constant }}}\t \n}";

// This is the sign bit of an int queue, so the code converts to unsigned before it masks or tests.
// A queue of 3000 set by a script reads 0x80000BB8.
const unsigned kScriptSetQueueBit = 0x80000000u;

// Owned here and not by the shaders that point at it. Comparing a runtime shader with this pointer
// is how the code recognises unusable text.
Lumenform::IntShader* gErrorShader = nullptr;
// Kept as an ID and not as a pointer, so that a default shader destroyed elsewhere is found
// missing and made again.
int gDefaultShaderID = 0;
ShaderMaterialQueueAccess gQueueAccess;

Lumenform::IntShader* MakeErrorShader()
{
    // A main-thread constructor can lead here before InitializeShaders has run, so the globals are
    // readied first. On the normal start-up path this repeats the call.
    Lumenform::InitializeGlobals();
    // Without a device nothing can be checked for support: the error shader stays empty.
    if (GetGfxDevicePtr() == nullptr)
        return std::make_unique<Lumenform::IntShader>().release();
    std::unique_ptr<Lumenform::ParserShader> tree;
    ShaderErrors errors;
    Lumenform::IntShader* shader = Lumenform::ParseShader(kErrorShaderSource, sizeof(kErrorShaderSource) - 1, tree, errors);
    if (!errors.IsEmpty())
        ErrorString("Default Shader has errors! Something is wrong.");
    // Every shader needs something to fall back on: an empty one draws nothing, but is never null.
    return shader != nullptr ? shader : std::make_unique<Lumenform::IntShader>().release();
}

// Every loaded shader.
std::vector<Shader*> AllShaders()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(CLASS_Shader, &ids, true);
    std::vector<Shader*> shaders;
    for (int id : ids)
        if (Object* object = Object::IDToPointer(id))
            shaders.push_back(static_cast<Shader*>(object));
    return shaders;
}

// The first pass of every subshader, in order, whose light mode tag is the value (ignoring case).
Lumenform::Pass* FindPassWithLightMode(const Lumenform::IntShader& shader, const char* lightMode)
{
    const int lightModeTag = Lumenform::TagNameToID("LIGHTMODE");
    for (const std::unique_ptr<Lumenform::SubShader>& sub : shader.subShaders)
        for (Lumenform::Pass* pass : sub->passes)
        {
            // The tag name is matched by ID, but its value is turned back into text, because the
            // comparison has to ignore case.
            auto tag = pass->tags.find(lightModeTag);
            if (tag != pass->tags.end() && StrICmp(Lumenform::TagIDToName(tag->second), lightMode) == 0)
                return pass;
        }
    return nullptr;
}
} // namespace

// The by-name lookup of the shader runtime: a shader that waits to be parsed is parsed first (the
// runtime keeps its current shader name around the call).
Lumenform::IntShader* FindShaderForLookup(const std::string& name, int& outInstanceID)
{
    outInstanceID = 0;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    if (shader == nullptr)
        return nullptr;
    if (shader->m_NeedsParsing)
        shader->ParseAndPostLoad();
    // A shader looked up in the middle of its own parse yields its ID together with a null result.
    // Find goes by the null and reports nothing found.
    outInstanceID = shader->GetInstanceID();
    return shader->m_ParsedShader;
}

void Shader::InitializeClass()
{
    Lumenform::SetIntShaderLookup(&FindShaderForLookup);
    GetGraphicsResourceReloaders().reloadShaders = &ReloadAllShaders;
}

// Both hooks are global function pointers, so they are cleared here to keep later lookups and
// reloads from calling into this class.
void Shader::CleanupClass()
{
    Lumenform::SetIntShaderLookup(nullptr);
    GetGraphicsResourceReloaders().reloadShaders = nullptr;
}

Shader::Shader(BaseAllocator* allocator, ObjectCreationMode mode) : TextAsset(allocator, mode)
{
    // The loading thread only takes the error shader graphics start-up made; it never parses.
    if (mode == kCreateObjectFromNonMainThread)
        m_ParsedShader = gErrorShader;
    else
    {
        m_ParsedShader = GetErrorShader();
        PostLoad();
    }
}

Shader::~Shader()
{
    // Passing null deletes a runtime shader of its own and leaves the shared error shader alive.
    ReplaceParsedShader(nullptr);
    if (!IsPersistent())
        if (ScriptMapper* mapper = GetScriptMapperPtr())
            mapper->RemoveShader(GetInstanceID());
    m_Materials.clear();
}

template <class TransferFunction> void Shader::TransferDependencies(TransferFunction& transfer)
{
    // Dependency collection keeps the shaders this one falls back on or uses alive.
    std::vector<PPtr<Object>> used;
    if (m_ParsedShader != nullptr)
        for (int id : m_ParsedShader->usedShaders)
            used.push_back(PPtr<Object>::FromInstanceID(id));
    transfer.Transfer(used, "usedScriptsPPtrHack", static_cast<TransferMetaFlags>(1));
    if (m_ParsedShader != nullptr && !m_ParsedShader->fallbackName.empty())
    {
        ScriptMapper* mapper = GetScriptMapperPtr();
        PPtr<Object> fallback(mapper != nullptr ? mapper->FindShaderObject(m_ParsedShader->fallbackName) : nullptr);
        transfer.Transfer(fallback, "m_Fallback", static_cast<TransferMetaFlags>(1));
    }
}

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The dependencies come from the parsed text and are not part of the stored asset, so just the
    // transfer that visits object references sees them.
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
        TransferDependencies(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(Shader)

void Shader::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeAfterLoad(mode);
    ParseAndPostLoad();
}

void Shader::PrepareOnLoadingThread()
{
    // A shader that already has a runtime shader of its own keeps it and is not marked for
    // parsing.
    if (m_ParsedShader != gErrorShader)
        return;
    m_ParsedShader = nullptr;
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    m_NeedsParsing = true;
}

bool Shader::SetScript(const std::string& script, bool rawBytes)
{
    TextAsset::SetScript(script, rawBytes);
    // The cached passes belong to the runtime shader that the parse is about to delete.
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    ParseAndPostLoad();
    return m_ParsedShader != gErrorShader;
}

// Takes ownership of the new shader unless it is the error shader. It must not be handed the
// shader it already owns, which would be deleted and then stored. The shadow pass pointers are not
// touched, so callers clear them or run PostLoad.
void Shader::ReplaceParsedShader(Lumenform::IntShader* shader)
{
    // The unnamed scope of this statement ends the unique_ptr at once, which deletes the previous
    // shader before the new one is stored.
    if (m_ParsedShader != gErrorShader)
        std::unique_ptr<Lumenform::IntShader> previous(m_ParsedShader);
    m_ParsedShader = shader;
}

void Shader::ParseAndPostLoad()
{
    Parse();
    PostLoad();
}

void Shader::Parse()
{
    // Cleared before the parse and not after it: a lookup of this same shader during ParseShader
    // would otherwise start the parse again without end.
    m_NeedsParsing = false;
    // Nothing may reach the deleted shader while the text is parsed (a lookup from a shader that
    // falls back on this one finds null).
    ReplaceParsedShader(nullptr);
    std::unique_ptr<Lumenform::ParserShader> tree;
    ShaderErrors errors;
    Lumenform::IntShader* parsed = Lumenform::ParseShader(m_Script.data(), m_Script.size(), tree, errors);
    tree.reset();
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    // Read before GetErrorShader below, which may parse its own text on first use and could change
    // the current name.
    m_ParsedName = Lumenform::GetCurrentShaderName();
    if (parsed == nullptr)
    {
        PrintConsole("Unsupported: %s\n", m_ParsedName.c_str());
        parsed = GetErrorShader();
    }
    else if (parsed->subShaders.empty())
    {
        std::string message = FormatString("No valid subshaders in '%s'.shader", m_ParsedName.c_str());
        if (message.size() > 255)
            message.resize(255);
        ReportLogEntryString(message, 0, __FILE__, __LINE__, kError, GetInstanceID());
        // The parse did return an object here, so it has to be deleted before the error shader
        // takes its place.
        std::unique_ptr<Lumenform::IntShader> unusable(parsed);
        parsed = GetErrorShader();
    }
    m_ParsedShader = parsed;
}

void Shader::PostLoad()
{
    if (m_ParsedShader == nullptr)
        return;
    // Both pass pointers below point into m_ParsedShader and go stale with it, so this runs after
    // each parse.
    m_ParsedShader->ChooseSubShaders();
    m_ShadowCasterPass = FindPassWithLightMode(*m_ParsedShader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(*m_ParsedShader, "SHADOWCOLLECTOR");
}

bool Shader::IsSupported() const
{
    return m_ParsedShader != gErrorShader;
}

const ShaderChannelBinding* Shader::SetPass(int subShader, int pass, const Lumenform::PropertySheet* sheet)
{
    if (m_ParsedShader == nullptr || subShader < 0 || subShader >= static_cast<int>(m_ParsedShader->subShaders.size()))
        return nullptr;
    Lumenform::SubShader& sub = *m_ParsedShader->subShaders[static_cast<size_t>(subShader)];
    if (pass < 0 || pass >= static_cast<int>(sub.passes.size()))
        return nullptr;
    return sub.GetPass(pass)->ApplyPass(sheet);
}

std::unique_ptr<Lumenform::PropertySheet> Shader::CreatePropertySheet() const
{
    return m_ParsedShader != nullptr ? m_ParsedShader->CreatePropertySheet() : std::make_unique<Lumenform::PropertySheet>();
}

int Shader::FindSubShaderWithTag(int tag, int value) const
{
    if (m_ParsedShader == nullptr)
        return -1;
    for (size_t i = 0; i < m_ParsedShader->subShaders.size(); ++i)
    {
        const Lumenform::ParserTags& tags = m_ParsedShader->subShaders[i]->tags;
        auto it = tags.find(tag);
        if (it != tags.end() && it->second == value)
            return static_cast<int>(i);
    }
    return -1;
}

void Shader::SetMaterialQueueAccess(const ShaderMaterialQueueAccess& access)
{
    gQueueAccess = access;
}

int Shader::GetMaximumLOD() const
{
    return m_ParsedShader != nullptr ? m_ParsedShader->GetMaximumLOD() : -1;
}

void Shader::SetMaximumLOD(int lod)
{
    if (m_ParsedShader == nullptr || lod == m_ParsedShader->GetMaximumLOD())
        return;
    m_ParsedShader->SetMaximumLOD(lod);
    UpdateMaterialQueues();
}

void Shader::UpdateMaterialQueues()
{
    if (m_ParsedShader == nullptr || gQueueAccess.getCustomRenderQueue == nullptr ||
        gQueueAccess.setCustomRenderQueue == nullptr)
        return;
    // The shader's queue goes in without the script mark, so the materials keep following it.
    const int queue = static_cast<int>(static_cast<unsigned>(m_ParsedShader->queue) & ~kScriptSetQueueBit);
    for (ListNode<Talmar::Material>& node : m_Materials)
    {
        // A material whose queue carries the script bit is skipped, so 0x80000BB8 stays, while a
        // plain 3000 is replaced by the shader's queue.
        Talmar::Material* material = node.GetData();
        if (material != nullptr && (static_cast<unsigned>(gQueueAccess.getCustomRenderQueue(*material)) & kScriptSetQueueBit) == 0)
            gQueueAccess.setCustomRenderQueue(*material, queue);
    }
}

int Shader::GetGlobalMaximumLOD()
{
    return Lumenform::GetGlobalMaximumLOD();
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    if (lod == Lumenform::GetGlobalMaximumLOD())
        return;
    // The new limit has to be in place before the loaded shaders choose again. Shaders that still
    // wait to be parsed are passed over, as PostLoad makes their choice later.
    Lumenform::SetGlobalMaximumLOD(lod);
    for (Shader* shader : AllShaders())
        if (shader->m_ParsedShader != nullptr)
        {
            shader->m_ParsedShader->ChooseSubShaders();
            shader->UpdateMaterialQueues();
        }
}

Shader* Shader::Find(const std::string& name)
{
    int instanceID = 0;
    if (FindShaderForLookup(name, instanceID) == nullptr)
        return nullptr;
    return static_cast<Shader*>(Object::IDToPointer(instanceID));
}

Lumenform::IntShader* Shader::GetErrorShader()
{
    if (gErrorShader == nullptr)
        gErrorShader = MakeErrorShader();
    return gErrorShader;
}

Shader* GetDefaultShader()
{
    if (Object* existing = Object::IDToPointer(gDefaultShaderID))
        return static_cast<Shader*>(existing);
    Shader* shader = NewObject<Shader>();
    shader->Reset();
    // The default shader has no text to parse, so it gets the error shader directly. PostLoad must
    // follow to find the shadow passes.
    shader->ReplaceParsedShader(Shader::GetErrorShader());
    shader->PostLoad();
    shader->SetHideFlags(kHideAndDontSave);
    gDefaultShaderID = shader->GetInstanceID();
    return shader;
}

void ReloadAllShaders()
{
    std::vector<Shader*> shaders = AllShaders();
    // All owned runtime shaders are dropped before the first text is parsed. A fallback lookup
    // during the second loop then meets a marked shader and parses it, instead of handing out one
    // from before the reload.
    for (Shader* shader : shaders)
        if (shader->m_ParsedShader != gErrorShader)
        {
            shader->ReplaceParsedShader(nullptr);
            shader->m_ShadowCasterPass = shader->m_ShadowCollectorPass = nullptr;
            shader->m_NeedsParsing = true;
        }
    // The default shader is left out below because it carries the error shader without any text.
    // The ID check there skips a shader that was destroyed after the list was taken.
    Object* defaultShader = Object::IDToPointer(gDefaultShaderID);
    for (Shader* shader : shaders)
        if (shader != defaultShader && Object::IDToPointer(shader->GetInstanceID()) == shader)
            shader->ParseAndPostLoad();
}

void CleanupShaders()
{
    // Goes first, while gErrorShader is still set: the destructor compares against it to know that
    // this runtime shader is not its own to delete.
    if (Object* defaultShader = Object::IDToPointer(gDefaultShaderID))
        DestroyObject(defaultShader);
    gDefaultShaderID = 0;
    // Shaders that outlive the clean-up must not keep the deleted error shader.
    for (Shader* shader : AllShaders())
        if (shader->m_ParsedShader == gErrorShader)
        {
            // The same waiting state that PrepareOnLoadingThread leaves, so a later lookup parses
            // the text again.
            shader->m_ParsedShader = nullptr;
            shader->m_ShadowCasterPass = shader->m_ShadowCollectorPass = nullptr;
            shader->m_NeedsParsing = true;
        }
    // The global is cleared before the object is deleted, and the deletion comes before the
    // globals of the shader runtime go away.
    std::unique_ptr<Lumenform::IntShader> errorShader(gErrorShader);
    gErrorShader = nullptr;
    errorShader.reset();
    Lumenform::CleanupGlobals();
}

void InitializeShaders()
{
    Lumenform::InitializeGlobals();
    // Making the default shader also makes the error shader, which constructors on the loading
    // thread then take without parsing.
    GetDefaultShader();
}
