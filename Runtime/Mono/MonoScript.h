// MonoScript: the asset naming one script class, with the method table its behaviours share.
#pragma once

#include "Runtime/Mono/MonoTypes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/TextAsset.h"

#include <map>
#include <string>
#include <vector>

// What a script's class turned out to be.
enum MonoScriptKind
{
    kScriptNotLookedUp = -1,
    kScriptMonoBehaviour = 0,
    kScriptScriptableObject = 1,
    kScriptNotDerived = 2,       // neither, or an editor script deriving from MonoBehaviour
    kScriptEditorScriptableObject = 3,
    kScriptClassNotFound = 4,
    kScriptClassIsAbstract = 5,
};

// Indexes of the built-in script messages in the method table; engine message n is at
// ScriptMessage::kCount + n.
namespace ScriptMessage
{
enum Index
{
    kUpdate = 0,
    kLateUpdate = 1,
    kFixedUpdate = 2,
    kAwake = 3,
    kStart = 4,
    kMain = 5,
    kRenderObject = 6,
    kOnEnable = 7,
    kOnDisable = 8,
    kOnDisableINTERNAL = 9,
    kCoroutineStart = 10,
    kCoroutineMain = 11,
    kRenderImageFilter = 12,
    kDrawGizmos = 13,
    kGUI = 14,
    kValidateProperties = 15,
    kSerializeNetView = 16,
    kNetworkInstantiate = 17,
    kOnDestroy = 18,
    kCount = 19,
};
} // namespace ScriptMessage

class MonoScript : public TextAsset
{
    REGISTER_DERIVED_CLASS(MonoScript, TextAsset)
    DECLARE_OBJECT_SERIALIZE(MonoScript)
public:
    typedef std::vector<MonoMethod*> MethodCache;
    typedef std::vector<DirectEntry> DirectEntryCache;
    // An engine message's method as its calls need it, worked out when the tables are built: whether
    // it takes its one parameter, that parameter's type code, whether it is of a reference type
    // passed by value and its class, the method's entry for one argument (null when it has none) and
    // whether it answers an enumerator (a coroutine to start).
    struct MessageCall
    {
        bool hasParameter = false;
        int typeCode = 0;
        bool referenceParameter = false;
        MonoClass* parameterClass = nullptr;
        DirectArgumentEntry argumentEntry = nullptr;
        bool returnsEnumerator = false;
    };
    typedef std::vector<MessageCall> MessageCallCache;
    typedef std::map<std::string, MonoMethod*> MethodMap;

    MonoScript(BaseAllocator* allocator, ObjectCreationMode mode);
    ~MonoScript() override;

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void PrepareOnLoadingThread() override;
    bool IsExcludedFromAssetGarbageScan() override { return true; }

    // Resolves the class (MonoManager::FindScriptClass) and builds the method tables.
    void Rebuild();
    bool BuildMethodCache(MonoClass* klass);
    MonoMethod* FindMethod(const char* name) const;
    void InitFromClass(MonoClass* klass);

    std::string GetScriptClassName() const override { return m_ClassName; }
    const std::string& GetNamespace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    std::string GetFullClassName() const;
    UInt32 GetPropertiesHash() const { return m_PropertiesHash; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    bool IsEditorScript() const { return m_IsEditorScript; }

    // Identity of the class, as the data builder fills it in.
    void SetClassIdentity(const std::string& className, const std::string& nameSpace, const std::string& assemblyName)
    {
        m_ClassName = className;
        m_Namespace = nameSpace;
        m_AssemblyName = assemblyName;
    }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }
    void SetPropertiesHash(UInt32 hash) { m_PropertiesHash = hash; }
    void SetEditorScript(bool editor) { m_IsEditorScript = editor; }

    MonoClass* GetClass() const { return m_Class; }
    MonoScriptKind GetScriptType() const { return m_ScriptKind; }
    const MethodCache* GetMethodCache() const { return &m_MethodCache; }
    const DirectEntryCache* GetDirectEntryCache() const { return &m_DirectEntryCache; }
    // By the index of the method cache; filled for the engine messages' methods.
    const MessageCallCache* GetMessageCallCache() const { return &m_MessageCallCache; }
    const MethodMap* GetMethodMap() const { return &m_MethodMap; }

private:
    SInt32 m_ExecutionOrder = 0;
    UInt32 m_PropertiesHash = 0;
    MonoClass* m_Class = nullptr;
    MethodCache m_MethodCache;
    DirectEntryCache m_DirectEntryCache;
    MessageCallCache m_MessageCallCache;
    MethodMap m_MethodMap;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    MonoScriptKind m_ScriptKind = kScriptNotLookedUp;
    bool m_IsEditorScript = false;
};

// A new run-time script for a class that no loaded script names (adding components by type).
MonoScript* CreateMonoScriptForClass(MonoClass* klass);
// The names of the built-in script messages, by table index.
const char* GetScriptMessageName(int index);
// The networking layer's hook: while a script class's method table is built, the name of every
// method that carries the RPC attribute is passed to it. Null: none installed.
typedef void (*RPCNameHook)(const char* name);
void SetRPCNameHook(RPCNameHook hook);
