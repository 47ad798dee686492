// MonoScript: class resolution and the method table of script messages and engine messages.
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/threads.h>

#include <cstring>

// Turns the class name, namespace and assembly name stored in a script asset into a managed class,
// then into tables of the methods the engine may call on it. Loading ends in a rebuild, which
// looks the class up through the manager, sorts it by its base class, collects its instance
// methods by name and checks the signature of each one that answers a message. Methods that pass
// fill three parallel tables, where script messages come first and the handler's messages follow.
// A method with a wrong signature is logged and its slot stays null. The common classes and the
// handler's messages must be in place before a rebuild, since both are read during it.
IMPLEMENT_CLASS(MonoScript)
IMPLEMENT_OBJECT_SERIALIZE(MonoScript)

namespace
{
// The position of a name is its ScriptMessage value and its slot in the method tables, so this
// order must follow that enum. "Start" and "Main" are listed twice: indices 4 and 5 are the plain
// calls, 10 and 11 the coroutine forms.
const char* const kScriptMessageNames[ScriptMessage::kCount] = {
    "Update",  "LateUpdate", "FixedUpdate", "Awake",          "Start",        "Main",    "OnRenderObject",
    "OnEnable", "OnDisable", "OnDisableINTERNAL", "Start",    "Main",         "OnRenderImage", "OnDrawGizmos",
    "OnGUI",   "OnValidate", "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy",
};

int IdentifierOfManager()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager ? manager->GetInstanceID() : 0;
}

void ReportScriptError(const std::string& message, int scriptInstanceID)
{
    ReportLogEntryString(message, 0, __FILE__, __LINE__, kScriptCompileError | kLog, scriptInstanceID, IdentifierOfManager());
}

// The count leaves out the implicit "this" of an instance method.
int ParameterCount(MonoMethod* method)
{
    return (int)mono_signature_get_param_count(mono_method_signature(method));
}

// The iterator only moves forward, so reaching parameter 1 means stepping through parameter 0
// first. An index past the last parameter gives null.
MonoClass* ParameterClass(MonoMethod* method, int index)
{
    void* iter = nullptr;
    MonoType* type = nullptr;
    for (int i = 0; i <= index; i++)
        type = mono_signature_get_params(mono_method_signature(method), &iter);
    return type ? mono_class_from_mono_type(type) : nullptr;
}

// A parameter accepts a value of the expected class when it is System.Object or a base of it.
bool ParameterAccepts(MonoClass* parameter, MonoClass* expected)
{
    if (parameter == nullptr)
        return false;
    if (parameter == mono_get_object_class())
        return true;
    // The test runs from the expected class up to the parameter, so a method may ask for something
    // more general than it receives but not more specific. The last argument includes interfaces,
    // so one implemented by the expected class is accepted too. If the expected class was not
    // found, only System.Object passes.
    return expected != nullptr && (expected == parameter || mono_class_is_subclass_of(expected, parameter, 1));
}

const char* ClassNameOrEmpty(MonoClass* klass)
{
    return klass ? mono_class_get_name(klass) : "";
}

// True when the method can take the slot. A wrong count and a wrong type each log their own error,
// and the caller then leaves the slot null.
bool CheckOneParameterMessage(MonoMethod* method, MonoClass* expected, int scriptID)
{
    const char* name = mono_method_get_name(method);
    if (ParameterCount(method) == 1)
    {
        if (ParameterAccepts(ParameterClass(method, 0), expected))
            return true;
        ReportScriptError(FormatString("Script error: %s.\n", name) + "The function parameter has to be of type: " +
                              ClassNameOrEmpty(expected) + "\n" + "The function will be ignored.",
                          scriptID);
        return false;
    }
    ReportScriptError(FormatString("Script error: %s.\n", name) + "The function must have exactly 1 parameter.\n" +
                          "The function will be ignored.",
                      scriptID);
    return false;
}

bool CheckTwoParameterMessage(MonoMethod* method, MonoClass* first, MonoClass* second, int scriptID)
{
    const char* name = mono_method_get_name(method);
    if (ParameterCount(method) == 2)
    {
        if (ParameterAccepts(ParameterClass(method, 0), first) && ParameterAccepts(ParameterClass(method, 1), second))
            return true;
        ReportScriptError(FormatString("Script error: %s.\n", name) + "The function parameters have to of type: " +
                              ClassNameOrEmpty(first) + " and " + ClassNameOrEmpty(second) + "\n" +
                              "The function will be ignored.",
                          scriptID);
        return false;
    }
    ReportScriptError(FormatString("Script error: %s.\n", name) + "The function must have exactly 2 parameters.\n" +
                          "The function will be ignored.",
                      scriptID);
    return false;
}

// Only a declared return type of exactly IEnumerator counts. A method declared to return a class
// that implements it is treated as a plain method.
bool ReturnsEnumerator(MonoMethod* method)
{
    MonoType* ret = mono_signature_get_return_type(mono_method_signature(method));
    MonoClass* iEnumerator = GetMonoCommonClasses().iEnumerator;
    return ret != nullptr && iEnumerator != nullptr && mono_class_from_mono_type(ret) == iEnumerator;
}

MonoScript::MessageCall DescribeMessageCall(MonoMethod* method)
{
    MonoScript::MessageCall call;
    call.returnsEnumerator = ReturnsEnumerator(method);
    if (ParameterCount(method) == 0)
        return call;
    void* iter = nullptr;
    MonoType* type = mono_signature_get_params(mono_method_signature(method), &iter);
    call.hasParameter = true;
    call.typeCode = mono_type_get_type(type);
    // A by-reference parameter reports the type code of what it refers to, so "ref string" looks
    // like a string here although the call needs an address. It is ruled out first for that
    // reason.
    call.referenceParameter = !mono_type_is_byref(type) &&
                              (call.typeCode == MONO_TYPE_CLASS || call.typeCode == MONO_TYPE_OBJECT ||
                               call.typeCode == MONO_TYPE_STRING || call.typeCode == MONO_TYPE_SZARRAY ||
                               call.typeCode == MONO_TYPE_GENERICINST);
    call.parameterClass = mono_class_from_mono_type(type);
    // The entry takes the argument as a reference: only such a parameter gets one.
    if (call.referenceParameter)
        call.argumentEntry = GetDirectArgumentEntry(method);
    return call;
}

// The range stops at 13 because code 14 is string, a reference type. Code 17, a struct or enum,
// lies outside the range and is tested separately by the caller.
bool IsValueTypeCode(int typeCode)
{
    return typeCode >= 2 && typeCode <= 13; // boolean through double
}

// Whether a one-parameter message method may receive the message; fills the name of the expected
// type for the error text.
bool AcceptsMessageParameter(const MessageIdentifier& message, MonoMethod* method, std::string& displayName)
{
    MonoClass* parameterClass = ParameterClass(method, 0);
    void* iter = nullptr;
    MonoType* parameterType = mono_signature_get_params(mono_method_signature(method), &iter);
    int typeCode = parameterType ? mono_type_get_type(parameterType) : 0;
    displayName = message.scriptParamName ? message.scriptParamName : "";
    MonoImage* engine = GetEngineImage();
    if (message.scriptParamName != nullptr && engine != nullptr)
    {
        // A match by class name is enough by itself and does not depend on the message's class ID.
        MonoClass* named = mono_class_from_name(engine, "TalmarEngine", message.scriptParamName);
        if (named != nullptr && named == parameterClass)
            return true;
    }
    int id = message.parameterClassId;
    if (id != -1)
    {
        if (parameterClass == mono_get_object_class())
            return true;
        // Collision is decided completely here: apart from System.Object above, only the cached
        // Collision class is accepted, and none of the later rules are tried.
        if (id == ClassID_Collision)
        {
            MonoClass* collision = GetMonoCommonClasses().collision;
            if (collision != nullptr && parameterClass == collision)
                return true;
            displayName = "Collision";
            return false;
        }
        int engineID = parameterClass ? GetEngineClassIDOfManagedClass(parameterClass) : -1;
        // The message's class must be the parameter's engine class or derive from it. A method
        // that asks for a base class therefore accepts a message carrying a derived one, but not
        // the reverse.
        if (engineID != -1 && id < ClassID_int && Object::IsClassIDDerivedFrom(id, engineID))
            return true;
        displayName = id < ClassID_int ? Object::GetClassNameOfID(id) : "";
        // Any managed object: only reference-type parameters can hold one (a value-type parameter
        // would receive the bits of an object reference).
        if (id == ClassID_MonoObject && !IsValueTypeCode(typeCode) && typeCode != 17)
            return true;
    }
    // Primitives must match exactly, with no widening: an int message fits a parameter of code 8
    // but not a float one of code 12.
    if (typeCode == 2 && id == ClassID_bool)
        return true;
    if (typeCode == 8 && id == ClassID_int)
        return true;
    if (typeCode == 12 && id == ClassID_float)
        return true;
    return false;
}
} // namespace

namespace
{
RPCNameHook gRPCNameHook = nullptr;
}

// Names are announced while a script builds its tables, so scripts built before the hook was set
// are not announced until their next rebuild. The hook can run on the loading thread. Null turns
// announcements off.
void SetRPCNameHook(RPCNameHook hook)
{
    gRPCNameHook = hook;
}

// An index outside the table gives an empty string, never null.
const char* GetScriptMessageName(int index)
{
    return index >= 0 && index < ScriptMessage::kCount ? kScriptMessageNames[index] : "";
}

MonoScript::MonoScript(BaseAllocator* allocator, ObjectCreationMode mode) : TextAsset(allocator, mode) {}

MonoScript::~MonoScript()
{
    m_MethodMap.clear();
    // Behaviours of this script point into its method tables: they lose their instance (and their
    // pending Awake and Start) before the tables go.
    std::vector<MonoBehaviour*> behaviours;
    Object::FindObjectsOfType(&behaviours);
    for (MonoBehaviour* behaviour : behaviours)
    {
        if (behaviour->GetScript().GetInstanceID() != GetInstanceID())
            continue;
        // Pending calls are cancelled before the instance is released, so none of them can fire on
        // a behaviour that has lost it.
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CancelAllCallsOfObject(behaviour->GetInstanceID());
        behaviour->ReleaseManagedInstance();
    }
}

template <class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    // The text of a TextAsset is not part of a script asset.
    NamedObject::Transfer(transfer);
    // The order of the fields and the Align calls together define the stored layout. A string can
    // end at any byte, so each is followed by an Align before the next field.
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder");
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash");
    transfer.Transfer(m_ClassName, "m_ClassName");
    transfer.Align();
    transfer.Transfer(m_Namespace, "m_Namespace");
    transfer.Align();
    transfer.Transfer(m_AssemblyName, "m_AssemblyName");
    transfer.Align();
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript");
}

void MonoScript::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A threaded load has its tables built by PrepareOnLoadingThread, so building them again here
    // would repeat the work.
    if ((mode & kDidLoadThreaded) == 0)
        Rebuild();
}

void MonoScript::PrepareOnLoadingThread()
{
    Rebuild();
}

void MonoScript::Rebuild()
{
    MonoManager* manager = GetMonoManagerPtr();
    // PrepareOnLoadingThread runs on the loading thread, which must be known to the runtime.
    if (manager != nullptr && mono_get_root_domain() != nullptr)
        mono_thread_attach(mono_get_root_domain());
    MonoClass* klass = manager ? manager->FindScriptClass(m_ClassName.c_str(), m_Namespace.c_str(), m_AssemblyName.c_str())
                               : nullptr;
    // Without a manager, or when the lookup fails, the class is null. The call is still made,
    // because it empties the old tables and records that the class was not found.
    BuildMethodCache(klass);
}

std::string MonoScript::GetFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

// Finds inherited methods as well, since the map covers the class chain. It gives null for a
// script whose build stopped early, because the map is then empty.
MonoMethod* MonoScript::FindMethod(const char* name) const
{
    if (m_Class == nullptr)
        return nullptr;
    MethodMap::const_iterator i = m_MethodMap.find(name);
    return i != m_MethodMap.end() ? i->second : nullptr;
}

// Returns true only for a class that can be used as a script. On false the method tables are empty
// and m_ScriptKind tells why.
bool MonoScript::BuildMethodCache(MonoClass* klass)
{
    // Everything is cleared before the first check, so an early return cannot leave methods of the
    // previous class behind.
    m_Class = nullptr;
    m_MethodCache.clear();
    m_DirectEntryCache.clear();
    m_MessageCallCache.clear();
    m_MethodMap.clear();
    if (klass == nullptr)
    {
        m_ScriptKind = kScriptClassNotFound;
        return false;
    }
    // Set before the remaining checks, so an abstract or unsuitable class is still known to the
    // script although its tables stay empty.
    m_Class = klass;
    if ((mono_class_get_flags(klass) & 0x80) != 0)
    {
        m_ScriptKind = kScriptClassIsAbstract;
        return false;
    }
    const MonoCommonClasses& common = GetMonoCommonClasses();
    // If the common classes have not been cached, both tests fail and every class ends up as
    // kScriptNotDerived.
    if (common.monoBehaviour != nullptr && mono_class_is_subclass_of(klass, common.monoBehaviour, 1))
        m_ScriptKind = kScriptMonoBehaviour;
    else if (common.scriptableObject != nullptr && mono_class_is_subclass_of(klass, common.scriptableObject, 1))
        m_ScriptKind = kScriptScriptableObject;
    else
    {
        m_ScriptKind = kScriptNotDerived;
        return false;
    }
    // Only a ScriptableObject can be an editor script. A MonoBehaviour with this flag is turned
    // down as kScriptNotDerived and gets no methods.
    if (m_IsEditorScript)
    {
        if (m_ScriptKind == kScriptScriptableObject)
            m_ScriptKind = kScriptEditorScriptableObject;
        else
        {
            m_ScriptKind = kScriptNotDerived;
            return false;
        }
    }

    // Every instance method of the class chain below MonoBehaviour; the most derived one of a name wins.
    for (MonoClass* k = klass; k != nullptr && k != common.monoBehaviour; k = mono_class_get_parent(k))
    {
        void* iter = nullptr;
        while (MonoMethod* m = mono_class_get_methods(k, &iter))
        {
            if (!mono_signature_is_instance(mono_method_signature(m)))
                continue;
            // emplace keeps the entry already present. Because the walk starts at the most derived
            // class, an override is stored before the method it replaces. Among overloads within
            // one class, the first one listed wins.
            m_MethodMap.emplace(mono_method_get_name(m), m);
        }
    }

    // Every RPC-attributed method is announced to the networking layer, so that its name is known
    // before a call of it can arrive.
    if (gRPCNameHook != nullptr && common.rpc != nullptr)
        for (const auto& [name, method] : m_MethodMap)
            if (MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method))
            {
                // The answer is taken before the attribute info is freed. The hook gets the name
                // again on every rebuild, so it can see the same name more than once.
                const bool isRPC = mono_custom_attrs_has_attr(attributes, common.rpc) != 0;
                mono_custom_attrs_free(attributes);
                if (isRPC)
                    gRPCNameHook(name.c_str());
            }

    MessageHandler& handler = GetMessageHandler();
    int messageCount = handler.GetMessageCount();
    // The three tables share one index: script message i uses slot i, and handler message n uses
    // slot kCount + n. With a kCount of 19, handler message 3 is in slot 22. The size is fixed
    // here, so a message registered later has no slot until the next rebuild.
    m_MethodCache.assign((size_t)(ScriptMessage::kCount + messageCount), nullptr);
    m_DirectEntryCache.assign(m_MethodCache.size(), nullptr);
    m_MessageCallCache.assign(m_MethodCache.size(), MessageCall());
    int scriptID = GetInstanceID();

    for (int i = 0; i < ScriptMessage::kCount; i++)
    {
        MonoMethod* m = FindMethod(kScriptMessageNames[i]);
        if (m == nullptr)
            continue;
        int p = ParameterCount(m);
        bool ok;
        // This message has two valid forms, with or without the network info. Any count other than
        // 1 goes to the two-parameter check, so a method without parameters is told that it needs
        // exactly 2.
        if (i == ScriptMessage::kSerializeNetView)
            ok = p == 1 ? CheckOneParameterMessage(m, common.bitStream, scriptID)
                        : CheckTwoParameterMessage(m, common.bitStream, common.networkMessageInfo, scriptID);
        else if (i == ScriptMessage::kNetworkInstantiate)
            ok = CheckOneParameterMessage(m, common.networkMessageInfo, scriptID);
        else if (i == ScriptMessage::kRenderImageFilter)
            ok = CheckTwoParameterMessage(m, common.renderTexture, common.renderTexture, scriptID);
        else if (p > 0)
        {
            ReportScriptError(std::string("Script error: ") + kScriptMessageNames[i] + "() can not take parameters.", scriptID);
            ok = false;
        }
        else if (ReturnsEnumerator(m))
        {
            // "IEnumerator Start()" fails at the plain slot without an error and is stored at the
            // coroutine slot. "void Start()" does not reach this branch and is stored in both.
            // "IEnumerator Update()" has no coroutine slot, so it is reported.
            ok = i == ScriptMessage::kCoroutineStart || i == ScriptMessage::kCoroutineMain;
            if (!ok && i != ScriptMessage::kStart && i != ScriptMessage::kMain)
                ReportScriptError(std::string("Script error: ") + kScriptMessageNames[i] + "() can not be a coroutine.", scriptID);
        }
        else
            ok = true;
        if (ok)
        {
            m_MethodCache[(size_t)i] = m;
            m_DirectEntryCache[(size_t)i] = GetDirectEntry(m);
        }
    }

    for (int n = 0; n < messageCount; n++)
    {
        const MessageIdentifier* message = handler.GetMessageIdentifier(n);
        // A skipped message still owns its slot, which stays null, so the indices of the messages
        // after it do not shift.
        if (message == nullptr || (message->options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        MonoMethod* m = FindMethod(message->messageName);
        if (m == nullptr)
            continue;
        std::string head = std::string("Script error: ") + message->messageName + "\n";
        const char* tail = "The message will be ignored.";
        int p = ParameterCount(m);
        bool ok = false;
        if (p > 1)
            ReportScriptError(head + "The message must have 0 or 1 parameters.\n" + tail, scriptID);
        else if (p == 0)
            ok = true;
        else if (message->parameterClassId == 0)
            ReportScriptError(head + "The message may not have any parameters.\n" + tail, scriptID);
        else
        {
            std::string displayName;
            ok = AcceptsMessageParameter(*message, m, displayName);
            if (!ok)
                ReportScriptError(head + "This message parameter has to be of type: " + displayName + "\n" + tail, scriptID);
        }
        if (ok)
        {
            m_MethodCache[(size_t)(ScriptMessage::kCount + n)] = m;
            m_DirectEntryCache[(size_t)(ScriptMessage::kCount + n)] = GetDirectEntry(m);
            // The call description is kept for handler messages only. Script message slots hold a
            // default entry.
            m_MessageCallCache[(size_t)(ScriptMessage::kCount + n)] = DescribeMessageCall(m);
        }
    }
    return true;
}

// Takes the identity of a class that is already loaded. klass must not be null, as its name is
// read without a check.
void MonoScript::InitFromClass(MonoClass* klass)
{
    m_ClassName = mono_class_get_name(klass);
    m_Namespace = mono_class_get_namespace(klass);
    m_PropertiesHash = 0;
    MonoImage* image = mono_class_get_image(klass);
    MonoAssembly* assembly = image ? mono_image_get_assembly(image) : nullptr;
    if (assembly != nullptr)
    {
        MonoAssemblyName* aname = mono_assembly_get_name(assembly);
        // This is the full display name, with version and culture, not just the short name. Mono
        // allocates the string, so it is copied and then released with mono_free.
        if (char* display = mono_stringify_assembly_name(aname))
        {
            m_AssemblyName = display;
            mono_free(display);
        }
    }
    m_IsEditorScript = false;
}

MonoScript* CreateMonoScriptForClass(MonoClass* klass)
{
    MonoScript* script = NewObject<MonoScript>();
    if (script == nullptr)
        return nullptr;
    script->Reset();
    script->InitFromClass(klass);
    // Must follow InitFromClass: the rebuild started here finds the class again by the three
    // stored names, not through klass.
    script->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}
